// The script commands carried out by the sound system: "sound", "sounda", "musica", "stop".
//
// BindSoundCommands puts their handlers into the interpreter's command table (once, at
// start-up; binding again is harmless). Each handler looks at `soundSystem` when it runs, so
// without a sound system the commands complete at once and do nothing.
//   sound NAME [loop]   plays "sounds\NAME" (".wav" appended unless the name holds ".wav" or
//                       ".mp3") and blocks until the sound has stopped ("sound" report)
//   sounda NAME [loop]  the same without waiting
//   musica NAME         loops "sound\music\NAME.mp3", without waiting
//   stop PART           stops the first playing sound whose path contains PART
#pragma once

void BindSoundCommands();
