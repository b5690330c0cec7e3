// Text: fonts drawn into a glyph texture, text drawn and measured on the current drawing
// surface, the installed font families, and the string commands. Text takes the 2D ink
// colours when it is drawn. Texts returned are made through CoreData::MemoryService; the
// previous text passed in is freed.
#pragma once

#include <cstdint>

namespace vanta {

// Drawing and measuring.
void TextAt(int x, int y, const char* text);       // text with its top-left at (x, y)
void CenterText(int x, int y, const char* text);   // text centred on x, its top at y
void Text3D(const char* text);                     // text as quads in the world (PositionText3D)
void PositionText3D(const float matrix[16]);       // world matrix of Text3D (starts all zero)
int TextWidth(const char* text);                   // pixels; control characters count 0
int TextHeight(const char* text);                  // tallest character's cell; 0 for ""

// Font settings.
void SetTextFont(const char* face);                     // face name (79 characters kept)
void SetTextFont(const char* face, int characterSet);   // and character set (128 Japanese ...)
void SetTextSize(std::uint32_t size);                   // points, at most 100
void SetTextToNormal();                                  // neither bold nor italic
void SetTextToItalic();                                  // italic
void SetTextToBold();                                    // bold
void SetTextToBoldItalic();                              // bold and italic
void SetTextOpaque();                                    // text on a box of the paper colour
void SetTextTransparent();                               // text alone
// Text foreground colour (until the next text drawn takes the ink colour).
void SetTextColour(std::uint32_t alpha, std::uint32_t red, std::uint32_t green, std::uint32_t blue);
char* TextFont(char* previous);  // the face name
std::uint32_t TextSize();        // points
int TextStyle();                 // bold x 2 + italic
int TextBackgroundType();        // 1 opaque, 0 transparent
void ListFonts();                // result list: the installed font families

// String commands.
int CharacterCode(const char* text);                          // first byte, 0 for ""
char* BitString(char* previous, std::uint32_t value);         // "%" and 32 binary digits
char* CharacterText(char* previous, int code);                // one-character text
char* HexString(char* previous, std::uint32_t value);         // upper-case hexadecimal
char* LeftText(char* previous, const char* text, int n);      // first n characters
char* RightText(char* previous, const char* text, int n);     // last n characters
char* CharacterAt(char* previous, const char* text, int position);  // 1-based; "" outside
int TextLength(const char* text);                             // characters, 0 for null
char* LowerText(char* previous, const char* text);            // A-Z to a-z
char* UpperText(char* previous, const char* text);            // a-z to A-Z
char* FloatText(char* previous, float value);                 // "%.12g"
char* IntegerText(char* previous, int value);                 // "%d"
char* DoubleText(char* previous, double value);               // "%.16g"
float TextToFloat(const char* text);                          // 0 for no number
std::int64_t TextToInteger64(const char* text);               // 0 for no number
char* Spaces(char* previous, int n);                          // n spaces, "" for n < 1
// Appends source to *destination (a text made by the engine), which is made anew; the new
// length + 1.
int AppendText(char** destination, const char* source);
void ReverseText(char* text);                                       // reversed in place
int FirstCharacterPosition(const char* text, const char* character);  // 1-based, 0 if absent
int LastCharacterPosition(const char* text, const char* character);   // 1-based, 0 if absent
int TextPosition(const char* text, const char* search);              // 1-based, 0 if absent
int TextsEqual(const char* a, const char* b);                        // 1 when equal
// Splits a copy of `text` at any delimiter character; "" when no token is left.
char* FirstToken(char* previous, const char* text, const char* delimiters);
char* NextToken(char* previous, const char* delimiters);

}  // namespace vanta
