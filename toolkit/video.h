// What the run knows of the display: where text video memory lies and
// whether the adapter needs the retrace wait. Found once a run.
#pragma once

#include <stdint.h>

extern uint16_t VideoSegment;  // B000h in mode 7, else B800h
extern bool RetraceWait;       // a colour adapter without EGA or VGA
extern bool EgaOrBetter;

// Three BIOS requests, the first that answers wins: VGA (1Ch), MCGA or
// VGA (12h/32h), EGA (12h/10h changes CX).
bool IsEgaOrBetter();

// Probes the adapter in the BIOS video mode `mode`; sets the three above.
void VideoStart(uint8_t mode);
