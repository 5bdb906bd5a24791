// Keeps the screen awake while the stage is up: a show runs for minutes with nobody touching the machine, and
// the X screen saver, DPMS or a desktop's idle blanking would otherwise darken it part-way through. Suspends
// the X screen saver and, where a session bus offers org.freedesktop.ScreenSaver, inhibits the desktop's.
#pragma once

namespace heartstage::platform {

// On the user-interface thread, once the QApplication exists. Whatever is missing (an X11 platform, the
// X extension, a session bus, the service) is left out, with a note on stderr where one was expected, and the
// show goes on.
void KeepScreenAwake();

// Lets the screen sleep again as the program ends: ends the X suspension while the X connection is sound and
// releases the desktop's inhibition, waiting a bounded time for the bus. What is released once is not
// released again. On the user-interface thread or in an exit handler.
void LetScreenSleep();

}  // namespace heartstage::platform
