#pragma once
// Tones played one after another on a thread of their own; the caller never waits and
// any failure of the sound output is ignored (no sound device is normal on a server).
#include <functional>

void TocaTom(int hz, int ms);

// Blocks until every queued tone has been played (or skipped). For orderly shutdowns and tests.
void EsperaTons();

// Called on the caller's thread with each request, before it is queued; empty to stop observing.
// Lets tests see which tones a routine asks for.
void ObservaTons(std::function<void(int hz, int ms)> observador);
