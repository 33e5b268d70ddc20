#pragma once
// The busy cursor over the whole application while a long step runs.

// On: the wait cursor (once, however often asked); off: every override removed.
void CursorEsperaQt(bool espera);
