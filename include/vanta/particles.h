// Particle systems, numbered 1 ... 22000000 and drawn each frame after the objects, each in one
// draw of point sprites. Two kinds share the numbers:
// - fountains (CreateParticles): sprites launched upward from an emission point, pulled down by
//   gravity and fading out, bursting into four sparks where they fall through the floor
//   (local y = 0), each drawn with a short trail that grows with its speed;
// - snow (CreateSnowParticles, CreateRisingParticles): flakes spawned over a box, falling (or
//   rising) at randomised steady speeds; a new system starts already filled.
// Hidden systems are neither moved nor drawn and resume where they stopped when shown.
//
// Errors: 7101 system exists, 7102 no such system, 7104 number outside 1 ... 22000000, 7105 the
// system cannot be made (a size of 0 or below, or too large for memory), 7801 no such vector. A failing command
// changes nothing; getters then answer 0. A missing image gives untextured sprites.
#pragma once

namespace vanta {

// Life cycle.
// A fountain of sprites `size` world units across; `frequency` sprites are sent to the device
// at a time (above 0).
void CreateParticles(int id, int image, int frequency, float size);
// A fountain sent to the device `flush` sprites at a time through a ring of `discard` (at least
// `flush`); replaces any system numbered `id` and leaves the camera where it is. 1, or 0 on 7105.
int CreateParticlesEx(int id, int flush, int discard, float size, int image);
// `count` flakes over a width x height x depth box around (x, y, z).
void CreateSnowParticles(int id, int image, int count, float x, float y, float z, float width,
                         float height, float depth);
void CreateRisingParticles(int id, int image, int count, float x, float y, float z, float width,
                           float height, float depth);
void DeleteParticles(int id);
int ParticlesExist(int id);  // 1 or 0

// Fountain settings.
void SetParticleColor(int id, int r, int g, int b);         // 0 ... 255 a channel
void SetParticleColorPercent(int id, int r, int g, int b);  // 0 ... 100; no error when missing
void SetParticleClock(int id, float seconds);
void SetParticleTimeStep(int id, float seconds);  // added to the clock each frame (0.005)
void SetParticleEmissionCount(int id, int n);     // sprites launched a frame (4)
void SetParticleEmitVelocity(int id, float v);    // launch speed factor (4)
void SetParticleEmitOrigin(int id, float x, float y, float z);  // world units from the system
void SetParticleGravity(int id, float g);                       // 5
void SetParticleLife(int id, int percent);  // how much of a full fade a sprite starts with
void SetParticleFloor(int id, int flag);    // 0: sprites fall forever and only fade
void SetParticleJitter(int id, float value);  // random shake a frame, thousandths of a unit

// Blending: modes -1 and 0 add, 1 multiply, 2 and 4 colour-weighted, 3 alpha-weighted, 5
// alpha over; SetParticleBlendAlpha draws at a constant 0 ... 100 percent opacity.
void EnableParticleBlend(int id, int mode);
void DisableParticleBlend(int id);
void SetParticleBlendAlpha(int id, int mode, int percent);

// Visibility and placement.
void HideParticles(int id);
void ShowParticles(int id);
void PositionParticles(int id, float x, float y, float z);
void RotateParticles(int id, float x, float y, float z);  // degrees about x, then y, then z
float GetParticlesPositionX(int id);
float GetParticlesPositionY(int id);
float GetParticlesPositionZ(int id);

// Placement through 3-vectors (7801 when the vector does not exist).
void PositionParticlesAtVector(int id, int vector);     // position from the vector
void RotateParticlesByVector(int id, int vector);       // angles in degrees from the vector
void GetParticlesPositionVector(int vector, int id);    // writes the position into the vector
void GetParticlesRotationVector(int vector, int id);    // writes the angles into the vector

}  // namespace vanta
