// Images: numbered textures loaded from picture files (.bmp, .jpg, .png, .tga, .dds, .dib),
// grabbed from the drawing surface or saved to files, pasted on the screen and shared with
// sprites and 3D objects. Numbers run from 1 to 22000000. Failing commands raise their error
// number (SetErrorSlot).
#pragma once

namespace vanta {

// Loading and saving. Texture mode 0 makes a mip chain (pictures other than .dds, .png and .tga
// turn colour-key pixels transparent), 1 one level at the picture's exact size, 2 a cube map.
// divide shrinks the picture by that factor (16384: an empty 1 x 1 image).
void LoadImage(const char* fileName, int id);                                 // load a picture
void LoadImage(const char* fileName, int id, int textureMode);                // with a texture mode
void LoadImage(const char* fileName, int id, int textureMode, int divide);    // and a divide
void SaveImage(const char* fileName, int id);                    // by extension; DDS uncompressed
void SaveImage(const char* fileName, int id, int compression);   // DDS: 1-5 = DXT1-DXT5
void DeleteImage(int id);                                        // delete an image
int ImageExist(int id);                                          // 1 when the image exists
int ImageWidth(int id);                                          // picture width; -1 when missing
int ImageHeight(int id);                                         // picture height; -1 when missing

// Drawing and grabbing.
void PasteImage(int id, int x, int y);                    // draw now at (x, y), opaque
void PasteImage(int id, int x, int y, int transparency);  // 1: blend with the image's alpha
// A rectangle (right and bottom excluded) of the screen or current bitmap into an image. Types 0
// and 1 make colour-key pixels transparent; types 0 and 2 resize the texture to powers of two.
void GetImage(int id, int left, int top, int right, int bottom);
void GetImage(int id, int left, int top, int right, int bottom, int type);
void SetImageColorKey(int red, int green, int blue);  // colour loads and grabs make transparent

// Pixels. Lock an image before writing or reading its pixels; rows and columns outside the
// texture are ignored.
void LockImage(int id);    // open the pixels for access
void UnlockImage(int id);  // close them again and update the texture
void WriteImagePixel(int id, int row, int column, int alpha, int red, int green, int blue);
void ReadImagePixel(int id, int row, int column, int* red, int* green, int* blue);
void SetImageTranslucency(int id, int alpha);  // every non-black texel gets this alpha

// Settings.
void SetImageMemoryMode(int mode);  // 0-2; accepted and kept
void SetTextureFilter(int on);      // sampler 0: linear filtering (1) or none (0)
void SetMipmapMode(int mode);       // sampler 0 filters: 0 none, 1 point, 2 linear
void SetMipmapBias(float bias);     // sampler 0 mip level bias
void ImageReservedCommand();        // reserved: raises error 116

}  // namespace vanta
