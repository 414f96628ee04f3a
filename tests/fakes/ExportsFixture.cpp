// A DLL with one plain and one __stdcall export, to show the export lister tells them apart.
extern "C" __declspec(dllexport) int plainExport()
{
    return 1;
}

extern "C" __declspec(dllexport) int __stdcall decoratedExport(int value)
{
    return value;
}
