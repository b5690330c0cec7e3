// Sounds: short sounds held in memory and played by number (1 ... 22 000 000). Plain sounds
// have volume, pan and frequency; 3D sounds (mono only) have volume, frequency and a position
// heard by the one listener. Positions are in hundredths of the listener's units, x to the
// right, y up, z ahead; byte positions count bytes of the sound's samples. Without an audio
// device every command does nothing and the queries answer 0.
//
// Errors: 3000 bad play position, 3001 number out of range, 3002 load failed, 3003 number in
// use, 3004 no such sound, 3005 volume outside 0 ... 100, 3006 frequency outside
// 100 ... 100 000, 3007 pan outside -10 000 ... 10 000, 3008 not a recording, 3021 clone failed.
#pragma once

namespace vanta {

void LoadSound(const char* fileName, int id);    // a WAV file (any encoding) as a plain sound
void Load3DSound(const char* fileName, int id);  // a mono WAV file as a 3D sound
void CloneSound(int newId, int sourceId);        // a new sound playing the same samples
void DeleteSound(int id);                        // stops and forgets the sound

void PlaySound(int id);                      // plays once from the start
void PlaySoundFrom(int id, int position);    // plays once from a byte position
// Plays over and over; the optional byte range is held once a frame (-1: no bound), and the
// optional initial position is where the first pass starts.
void LoopSound(int id, int start = -1, int end = -1, int initialPosition = -1);
void StopSound(int id);    // stops and rewinds
void PauseSound(int id);   // stops where it is
void ResumeSound(int id);  // plays on from where it paused, once to the end

void SetSoundPan(int id, int pan);              // hundredths of a decibel; plain sounds
void SetSoundSpeed(int id, int frequency);      // playback frequency in Hz
void SetSoundVolume(int id, int percent);       // 100 full, 0 = -96 dB
void SetSoundVolumeRaw(int id, int value);      // attenuation in hundredths of a decibel

void PositionSound(int id, float x, float y, float z);  // 3D sounds
void PositionListener(float x, float y, float z);       // where the listener stands
void RotateListener(float x, float y, float z);         // listener angles in degrees
void SetSoundDistanceScale(float scale);  // every 3D sound: full level up to `scale` units

void RecordSound(int id, int durationMs = 5000);  // starts recording from the audio input
void StopRecordingSound();                        // ends it; the recording becomes the sound
void SaveSound(int id, const char* fileName);     // copies a recording to a WAV file

int SoundExists(int id);     // 1 or 0
int SoundIs3D(int id);       // 1 or 0
int SoundIsPlaying(int id);  // 1 or 0
int SoundIsLooping(int id);  // 1 or 0
int SoundIsPaused(int id);   // 1 or 0
int GetSoundPan(int id);     // the pan set (0 for 3D sounds)
int GetSoundSpeed(int id);   // the playback frequency in Hz
int GetSoundVolume(int id);  // the volume last given

float GetSoundPositionX(int id);  // 3D position in listener units
float GetSoundPositionY(int id);
float GetSoundPositionZ(int id);
float GetSound3DX(int id);        // 3D position as given to PositionSound
float GetSound3DY(int id);
float GetSound3DZ(int id);
float GetListenerPositionX();     // as given to PositionListener
float GetListenerPositionY();
float GetListenerPositionZ();
float GetListenerAngleX();        // as given to RotateListener
float GetListenerAngleY();
float GetListenerAngleZ();

}  // namespace vanta
