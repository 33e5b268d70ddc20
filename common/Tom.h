#pragma once
// Tones played one after another on a thread of their own; the caller never waits and
// any failure of the sound output is ignored (no sound device is normal on a server).

void TocaTom(int hz, int ms);
