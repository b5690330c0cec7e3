// The core commands: the text console, line input, typed keys, the command line, date and time
// texts, random numbers and maths in degrees. Texts returned are made through
// CoreData::MemoryService; the previous text passed in is freed.
#pragma once

#include <cstdint>

namespace vanta {

// Console. With the display running it draws on the screen in the text settings; otherwise
// white on black in the window. Printing past the bottom scrolls the console up.
void ClearConsole();                          // clear and put the cursor at (0, 0)
void SetConsoleCursor(int x, int y);          // where the next print starts, in pixels
void PrintInteger(std::int64_t value);        // the number, then a new line
void PrintIntegerNoNewLine(std::int64_t value);
void PrintFloat(double value);                // at single precision ("%g"), then a new line
void PrintFloatNoNewLine(double value);
void PrintText(const char* text);             // the text, then a new line
void PrintTextNoNewLine(const char* text);
void PrintNewLine();
// Reads a line typed at the console cursor until Return or Escape (backspace deletes).
char* InputText(char* previous);
std::int64_t InputInteger();                  // a line read as a whole number; 0 for none
double InputFloat();                          // a line read as a number; 0 for none

// Keys, command line, date and time.
char* Inkey(char* previous);                  // the character of the key held down, or ""
void SetCommandLineText(const char* text);    // kept as a copy
char* CommandLineText(char* previous);        // the text set, or ""
char* DateText(char* previous);               // local date "mm/dd/yy"
char* TimeText(char* previous);               // local time "hh:mm:ss", 24-hour

// Random numbers: the engine's own generator of 0 to 32 767, the same on every system.
void Randomize(std::uint32_t seed);           // restart the sequence from a seed
int Rnd(int n);                               // 0 to n; 0 for n <= 0

// Maths in degrees, single precision.
float CosDegrees(float angle);
float SinDegrees(float angle);
float TanDegrees(float angle);
float AcosDegrees(float x);                   // angle in degrees
float AsinDegrees(float x);
float AtanDegrees(float x);
float Atan2Degrees(float y, float x);
float CoshDegrees(float angle);
float SinhDegrees(float angle);
float TanhDegrees(float angle);
float SquareRoot(float x);
float Absolute(float x);
float Exponential(float x);                   // e to the x
float Ceiling(float x);
float Floor(float x);
float Power(float a, float b);                // a to the b
int IntegerPart(float x);                     // truncated toward zero; -2147483648 out of range
float WrapValue(float angle);                 // into [0, 360); 0 when too large to wrap
float CurveValue(float destination, float current, float speed);  // a 1/speed step closer
float CurveAngle(float destination, float current, float speed);  // the same by the short way
float NewXValue(float x, float angle, float distance);  // x + sin(angle) x distance
float NewYValue(float y, float angle, float distance);  // y - sin(angle) x distance
float NewZValue(float z, float angle, float distance);  // z + cos(angle) x distance

}  // namespace vanta
