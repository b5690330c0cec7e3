// Sprites: numbered 2D pictures showing an image (or one frame of a grid of frames cut from it),
// drawn every frame over the screen in priority order. Numbers run from 1 to 22000000. Failing
// commands raise their error number (SetErrorSlot).
#pragma once

namespace vanta {

// Making and removing. The first sprite switches the backdrop to clearing (mode 2).
void Sprite(int id, int x, int y, int image);  // make or move a sprite showing an image
// Backdrop: 0 none, 1 the screen is saved and restored around the sprites, 2 the screen is cleared
// to the backdrop colour each frame; transparency 1 blends with the image's alpha.
void SetSprite(int id, int backdropMode, int transparency);
void PasteSprite(int id, int x, int y);   // draw now at (x, y), leaving the sprite where it is
void CloneSprite(int id, int newId);      // a copy under a new number
void DeleteSprite(int id);                // remove a sprite
// A sprite cutting the picture file into across x down frames, loaded into `image`.
void CreateAnimatedSprite(int id, const char* fileName, int across, int down, int image);

// Shape and place.
void SizeSprite(int id, int width, int height);         // drawn size in pixels
void ScaleSprite(int id, int percent);                  // image size x percent (0-250000)
void StretchSprite(int id, int xPercent, int yPercent); // per-axis percent (0-250000)
void OffsetSprite(int id, int x, int y);                // hot spot subtracted from the position
void RotateSprite(int id, float angle);                 // degrees, clockwise about the position
void MoveSprite(int id, float distance);                // along the angle (0 = up)
void MirrorSprite(int id);                              // toggle left-right reversal
void FlipSprite(int id);                                // toggle upside down

// Appearance.
void SetSpriteImage(int id, int image);                      // show another image
void SetSpriteAlpha(int id, int alpha);                      // 0-255
void SetSpriteDiffuse(int id, int red, int green, int blue);  // colour multiplied in, 0-255 each
void SetSpriteTextureCoord(int id, int corner, float u, float v);  // corner 0-3: TL, TR, BL, BR
void SetSpritePriority(int id, int priority);  // higher priorities are drawn later (over)
void SetSpriteFrame(int id, int frame);        // frame from 1 (plain sprites: image number)
void PlaySprite(int id, int firstFrame, int lastFrame, int delay);  // next frame after delay ms
void HideSprite(int id);
void ShowSprite(int id);
void HideAllSprites();
void ShowAllSprites();
void SetSpriteFilter(int on);  // 1 linear filtering, 0 nearest texel

// Queries (-1 for a missing sprite unless said).
int SpriteExist(int id);     // 1 or 0
int SpriteX(int id);
int SpriteY(int id);
int SpriteImage(int id);
int SpriteWidth(int id);     // drawn width
int SpriteHeight(int id);    // drawn height
int SpriteScaleX(int id);    // percent
int SpriteScaleY(int id);
int SpriteMirrored(int id);  // 1 or 0
int SpriteFlipped(int id);   // 1 or 0
int SpriteOffsetX(int id);
int SpriteOffsetY(int id);
float SpriteAngle(int id);
int SpriteAlpha(int id);
int SpriteRed(int id);
int SpriteGreen(int id);
int SpriteBlue(int id);
int SpriteFrame(int id);     // frame from 1 (plain sprites: the image number)
int SpriteVisible(int id);   // 1 or 0
// Bounding boxes: `other` when the two overlap, else 0; other 0: the first overlapping sprite.
int SpriteCollision(int id, int other);
int SpriteHit(int id, int other);  // as SpriteCollision, but only when the overlap begins

}  // namespace vanta
