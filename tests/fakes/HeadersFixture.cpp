// A binary whose headers alone matter: built as a program and as DLLs with different link
// settings, to show which headers the header check of the shipped binaries takes and refuses.
int main()
{
    return 0;
}
