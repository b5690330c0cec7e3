// Music: long pieces played by number (1 ... 22 000 000), streamed from a media file (WAV,
// FLAC, Ogg Vorbis, Opus, MP3) or taken from a track of the audio CD. Pieces that end are
// noticed once a frame: looping ones start again. All CD music shares the one CD player.
//
// Errors: 3501 number out of range, 3502 the file cannot be played, 3503 number in use,
// 3504 no such music, 3506 speed of 0 or less, 3508 CD track out of range.
#pragma once

namespace vanta {

void LoadMusic(const char* fileName, int id);  // a media file
void LoadCDMusic(int track, int id);           // a CD track (1 is the first)
void DeleteMusic(int id);                      // forgets it; a playing file stops

void PlayMusic(int id);    // plays once (from the start once it has ended)
void LoopMusic(int id);    // plays and starts again at the end
void StopMusic(int id);    // stops; a file goes back to its start
void PauseMusic(int id);   // holds where it is
void ResumeMusic(int id);  // plays on

void SetMusicVolume(int id, int volume);  // 0 silent ... 100 full
void SetMusicSpeed(int id, int speed);    // percent of the normal rate (files); the pitch follows

int MusicExists(int id);     // 1 or 0
int MusicIsPlaying(int id);  // 1 or 0
int MusicIsLooping(int id);  // 1 or 0
int MusicIsPaused(int id);   // 1 or 0
int GetMusicVolume(int id);  // the volume last given (0 for CD music until set)
int GetMusicSpeed(int id);   // the speed last given (0 for CD music)
int GetCDTrackCount();       // tracks on the CD; 0 without a drive or disc

}  // namespace vanta
