// Window description records: the window's class and properties, then each
// control with its class and properties, then the bindings. Properties are
// name/value texts; counts and class numbers are packed integers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rt::ui {

struct PropertyPair {
    std::string name;
    std::string value;
};

struct ControlDescription {
    int32_t class_number = 0;
    std::vector<PropertyPair> properties;
};

struct BindingDescription {
    int32_t source = 0;
    std::string source_text;
    int32_t target = 0;
    std::string target_text;
    int32_t class_number = 0;
    std::string first, second;
};

struct WindowDescription {
    int32_t class_number = 0;
    std::vector<PropertyPair> properties;
    std::vector<ControlDescription> controls;
    std::vector<BindingDescription> bindings;
};

// Reads the stream of a record (`size` bytes, without the length word).
// Every count and text length is checked against the bytes that remain; a
// negative count, a count or text that runs past the end gives false and a
// reason. Nothing past `bytes + size` is read.
bool read_window_description(const uint8_t* bytes, size_t size, WindowDescription& out,
                             std::string& error);

// The stream of a description (without the length word).
std::vector<uint8_t> write_window_description(const WindowDescription& description);

} // namespace rt::ui
