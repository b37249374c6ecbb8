// TLVFILE: the file program.
#pragma once

[[noreturn]] void FileProgram();
