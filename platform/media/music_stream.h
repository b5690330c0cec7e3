// A piece of music streamed from a Decoder into an OpenAL source: the stand-in for a filter
// graph that renders a file. A few buffers are kept queued and refilled by the audio device's
// pump (a worker thread, or the loopback renderer in tests), so the music plays on while the
// program does not call the engine. The end of the piece is reported once, when polled.
#pragma once

#include <memory>
#include <mutex>

#include "platform/media/decoder.h"

namespace vanta::mediaplayer {

class MusicStream {
 public:
  // Null when the audio device is closed or the source cannot be made.
  static std::unique_ptr<MusicStream> Create(std::unique_ptr<Decoder> decoder);
  MusicStream(const MusicStream&) = delete;
  MusicStream& operator=(const MusicStream&) = delete;
  ~MusicStream();

  void Run();    // plays on from where it is; from the start once it has played to its end
  void Pause();  // holds where it is
  void Stop();   // silent, and back at the start
  void SetVolume(int hundredthsDb);  // 0 full, -10000 silent
  void SetRate(double rate);         // 1 normal speed; the pitch follows
  bool TakeCompletion();             // true once after the piece has played to its end
  bool IsRunning();                  // playing, neither paused nor stopped nor at its end

 private:
  explicit MusicStream(std::unique_ptr<Decoder> decoder);
  void Pump();
  bool FillBuffer(unsigned buffer);  // false at the end of the piece
  void Rewind();                     // the queue emptied and the decoder at the start

  enum class Mode { Stopped, Running, Paused };

  std::mutex mutex_;
  std::unique_ptr<Decoder> decoder_;
  unsigned source_ = 0;
  unsigned buffers_[4] = {};
  int format_ = 0;
  Mode mode_ = Mode::Stopped;
  bool decoderAtEnd_ = false;
  bool ended_ = false;      // played to the end and not started again
  bool completed_ = false;  // the end not yet reported
  int pumpId_ = 0;
};

}  // namespace vanta::mediaplayer
