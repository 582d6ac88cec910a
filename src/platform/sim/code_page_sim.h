#pragma once
// Windows-1252, the simulation's ANSI code page, character by character.
namespace plat::sim {

// The character a byte stands for.
char32_t Cp1252ToUnicode(unsigned char byte);

// The byte of a character, or -1 when the code page lacks it.
int Cp1252Byte(char32_t cp);

} // namespace plat::sim
