// An extension library as a host would load it: entries exported under their plain names.
// It has a three-handle constructor and an update, and no destructor.
#include <cstdint>

extern "C" {

struct ExtensionCalls {
  int constructed;
  void* handles[3];
  int updates;
  std::int32_t* errorSlot;
  void* coreData;
};

ExtensionCalls calls;

ExtensionCalls* ExtensionRecord() { return &calls; }

void Constructor(void* a, void* b, void* c) {
  ++calls.constructed;
  calls.handles[0] = a;
  calls.handles[1] = b;
  calls.handles[2] = c;
}

void Update() { ++calls.updates; }

void SetErrorHandler(void* slot) { calls.errorSlot = static_cast<std::int32_t*>(slot); }

void PassCoreData(void* data) { calls.coreData = data; }
}
