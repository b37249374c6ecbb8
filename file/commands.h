// The eight commands of TLVFILE. Each checks its word count, then stores
// its answer in the master environment; none prints anything on success.
#pragma once

void CurrentDirCommand();
void CurrentDriveCommand();
void FileDirCommand();
void FileDriveCommand();
void FileExtCommand();
void FileSizeCommand();
void GetFileAttribCommand();
void LastDriveCommand();
