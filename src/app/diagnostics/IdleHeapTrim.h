#pragma once

class QQuickWindow;

// Once the window has drawn nothing for a second, hands the heap's free pages back to the system: loading and
// compiling a screen frees more than it keeps, and glibc holds on to what was freed. Does nothing at rest
// beyond that one call, and nothing on other C libraries.
void trimHeapWhenIdle(QQuickWindow *window);
