// The music module: long pieces played by number, either a media file streamed from disc
// (WAV, FLAC, Ogg Vorbis, Opus, MP3) or a track of the audio CD. Once a frame, Update notices
// pieces that have ended, so looping ones start again and the others stop counting as playing.
//
// Every CD music shares the one CD player: whichever number is given, CD commands act on it.
// This file owns the module state and entries; commands are in commands.cpp and cd_player.cpp.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/module_table.h"
#include "engine/shared/id_list.h"
#include "platform/media/cd_drive.h"
#include "platform/media/music_stream.h"
#include "vanta/core.h"

namespace vanta::music {

inline constexpr int MaxMusicId = 22000000;

enum class Kind { File = 0, CdTrack = 1 };

struct MusicRecord {
  Kind kind = Kind::File;
  std::unique_ptr<mediaplayer::MusicStream> stream;  // files only
  int track = 0;                                     // CD tracks only
  bool paused = false, playing = false, looping = false;
  int volume = 100, speed = 100;  // as last given; 0 for CD tracks until set
};

// The one CD player.
struct CdPlayer {
  std::unique_ptr<mediaplayer::CdDrive> drive;
  std::unique_ptr<mediaplayer::MusicStream> stream;  // the tracks playing or paused
  int volume = 100;
};

struct MusicState {
  bool deviceOpen = false;
  CoreData* core = nullptr;
  shared::IdList<MusicRecord> pieces;
  CdPlayer cd;
};

MusicState& State();

void Wire(core::ModuleTable& table);
void Constructor(void* window);
void Destructor();
void SetErrorHandler(std::int32_t* slot);
void PassCoreData(CoreData* data);
void Update();

bool InRange(int id);  // 1 ... 22 000 000
// The record for a command: raises 3501 out of range and 3504 when missing; null then.
MusicRecord* FindForCommand(int id);

// The CD player's commands.
bool OpenCd();                 // opens the drive unless it is open; false without one
int CdTrackCount();            // 0 without a drive or disc
void PlayCdTrack(int track);   // to the start of the next track, or the last to the end
void StopCd();
void PauseCd();
void ResumeCd();
bool CdStopped();              // nothing plays (never started, ended, stopped or paused)
void SetCdVolume(int volume);  // 0 ... 100, applied as a gain of volume / 100
void CloseCd();

}  // namespace vanta::music
