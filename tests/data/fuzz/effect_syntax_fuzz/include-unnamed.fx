float A;
#include cycle.fxh
