// Lights, ambient light and fog of the 3D world. Lights are numbered 0 ... 22000000; light 0
// exists from the start, a white directional light shining along (0.1, -0.7, 0.2), and the
// ambient light is 25 percent of white, so a new object is seen lit. Objects are lit per vertex:
// each light's colour times the cosine between the surface normal and the way to the light,
// point and spot lights fading to half at a third of their range; the ambient colour is added.
//
// Errors: 7301 light number above 22000000 (or negative), 7302 light exists, 7303 no such light,
// 7305 light 0 cannot be made or deleted. A failing command changes nothing; getters then answer
// 0 (LightType -1).
#pragma once

#include <cstdint>

namespace vanta {

// Life cycle.
void MakeLight(int id);    // a white point light at the origin, range 1000, switched on
void DeleteLight(int id);  // switched off and forgotten
int LightExist(int id);    // 1 or 0

// Kinds. Each makes the light white again.
void SetPointLight(int id, float x, float y, float z);  // shining every way from (x, y, z)
// Shining from its position along its direction: full inside `inner` degrees, fading to nothing
// at `outer` (inner is taken no larger than outer).
void SetSpotLight(int id, float inner, float outer);
void SetDirectionalLight(int id, float x, float y, float z);  // shining along (x, y, z)
void SetLightRange(int id, float range);  // point and spot lights; ranges <= 0 are refused

// Colours: 0 ... 255 a channel. Specular and ambient parts take effect when the light next
// changes (moved, turned, coloured, shown).
void ColourLight(int id, int r, int g, int b);
void ColourLight(int id, std::uint32_t rgb);  // 0xRRGGBB
void SetLightSpecular(int id, int a, int r, int g, int b);
void SetLightAmbient(int id, int a, int r, int g, int b);

// Placement.
void PositionLight(int id, float x, float y, float z);
void RotateLight(int id, float x, float y, float z);  // direction: +z turned by x, then y, then z
void PointLight(int id, float x, float y, float z);   // direction towards the point
void HideLight(int id);                               // switched off, kept
void ShowLight(int id);

// Reading lights.
int LightType(int id);  // 1 directional, 2 point, 3 spot; -1 for a missing light
float LightPositionX(int id);
float LightPositionY(int id);
float LightPositionZ(int id);
float LightDirectionX(int id);
float LightDirectionY(int id);
float LightDirectionZ(int id);
int LightVisible(int id);  // 1 while switched on
float LightRange(int id);

// The whole scene.
void SetAmbientLight(int percent);         // ambient = percent of the ambient colour
void AmbientLightColour(std::uint32_t rgb);  // 0xRRGGBB; default white
void FogOn();                               // linear fog from the fog start to the fog end
void FogOff();
void FogColour(int r, int g, int b);
void FogColour(std::uint32_t rgb);  // for now: the next FogOn brings back FogColour(r, g, b)'s
void FogDistance(float end);        // fog is full at `end` (default 3000)
void FogRange(float start, float end);
void SpecularOn();   // specular highlights of lights on materials with a specular colour
void SpecularOff();
void NormalisationOn();   // normals made unit length after scaling (scaled objects lit right)
void NormalisationOff();

}  // namespace vanta
