// quillet: the engine's demo program. It opens a 640 x 480 window, draws its picture and waits
// for a key.
#pragma once

namespace quillet {

extern const char* CommandLine;  // the command line as the program received it

int StartApplication();  // wire the engine, register the error slot, open the window
int DrawDemo();          // the picture; the result of the final key wait

}  // namespace quillet
