#pragma once

// One registry value of a settings group: its name, kind and where it lives in the record.
struct SettingValue
{
    enum class Kind
    {
        Integer,
        Float,
        String,
        Binary
    };

    const char* name;
    Kind kind;
    void* data;
    int size;    // buffer size of a string (with its zero) or of a binary value
    int* length; // stored length of a binary value

    static SettingValue integer(const char* name, int& value)
    {
        return {name, Kind::Integer, &value, sizeof value, nullptr};
    }
    static SettingValue real(const char* name, float& value)
    {
        return {name, Kind::Float, &value, sizeof value, nullptr};
    }
    template <int N> static SettingValue text(const char* name, char (&buffer)[N])
    {
        return {name, Kind::String, buffer, N, nullptr};
    }
    template <int N>
    static SettingValue binary(const char* name, unsigned char (&buffer)[N], int& length)
    {
        return {name, Kind::Binary, buffer, N, &length};
    }
};
