// Internal to platform/: conversion between Windows-1252 text (the editor's own) and
// UTF-8 (SDL's).
#pragma once
#include <cstdint>

namespace platform {

// Unicode code point of a Windows-1252 byte (undefined bytes keep their own value).
uint32_t cp1252ToUnicode(uint8_t byte);
// Windows-1252 byte of a code point, or 0 when the character has none.
uint8_t unicodeToCp1252(uint32_t codePoint);

// Converts zero-terminated Windows-1252 text to UTF-8; the output is cut to fit
// capacity (whole characters only) and always zero-terminated. Returns its length.
int cp1252ToUtf8(const char* text, char* out, int capacity);
// Decodes the next UTF-8 character at *text and moves past it; malformed bytes decode
// as U+FFFD one byte at a time. Returns 0 at the terminating zero.
uint32_t nextUtf8(const char** text);

}  // namespace platform
