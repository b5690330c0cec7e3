// A plug-in library as a host would load it: RefreshD3D exported under its plain name, counting
// the calls per mode.
extern "C" {

int refreshCalls[2];

int* RefreshCalls() { return refreshCalls; }

void RefreshD3D(int mode) {
  if (mode == 0 || mode == 1) ++refreshCalls[mode];
}
}
