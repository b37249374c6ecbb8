#include "toolkit/bios_printer.h"

#include "platform/platform.h"

// DX = 0: the first printer.
uint8_t BiosPrinterStatus() { return Request(0x17, 0x0200).ah; }

void BiosPrintScreen() { Request(0x05, 0); }
