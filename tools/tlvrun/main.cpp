// tlvrun: runs one of the programs on the simulated PC.
//
//   tlvrun [options] PROGRAM [words...]
//
//   --show              print the screen in colour after the run
//   --show-env          print the master environment after the run
//   --date Y-M-D        the DOS date (default 2026-12-20)
//   --time H:M:S        the time of day
//   --keys W,W,...      keys as hex words, scan code and character (1C0D = Enter)
//   --type TEXT         keys as plain characters
//   --cursor C,R        cursor column and row, from 1, before the run
//   --adapter A         vga (default), ega, cga or mono
//   --rows N            25, 43 or 50
//   --pre FILE          start from a snapshot taken under DOS
//   --env FILE          master environment, one NAME=value a line
//   --env-bytes N       size of the master environment block
//   --env-block FILE    the master environment block's bytes, as dumped under DOS
//   --env-block-out F   write the master environment block's bytes after the run
//   --second-shell      run the program under a second shell (COMMAND /C)
//   --post FILE         write a snapshot after the run
//   --env-out FILE      write the master environment after the run
//   --result FILE       write exit=N and failure=... after the run
//   --drive-dir L=DIR   map a host directory as drive L (read only)
//   --cwd DIR           current directory of drive C:, such as \DATA
//
// The exit code of tlvrun is the program's exit code, 254 when the model
// stopped the run, 2 for a bad command line.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sim/sim_fs.h"
#include "platform/sim/sim_pc.h"
#include "tools/harness/programs.h"
#include "tools/harness/snapshot_io.h"
#include "tools/harness/terminal.h"

namespace {

[[noreturn]] void Usage(const std::string& why) {
  std::cerr << "tlvrun: " << why << "\n(see the comment at the top of tools/tlvrun/main.cpp)\n";
  std::exit(2);
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Usage("cannot read " + path);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<uint8_t> bytes = ReadFile(path);
  std::vector<std::string> lines;
  std::string line;
  for (uint8_t b : bytes) {
    if (b == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (b != '\r') {
      line += char(b);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::stringstream ss(s);
  std::string item;
  while (std::getline(ss, item, sep)) out.push_back(item);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  bool show = false, showEnv = false;
  int year = 2026, month = 12, day = 20, hours = 12, minutes = 0, seconds = 0;
  std::vector<uint16_t> keys;
  std::string typed, pre, env, post, envOut, resultFile, cursor, driveDir, envBlock, envBlockOut;
  bool secondShell = false;
  std::string cwd;
  sim::Adapter adapter = sim::Adapter::Vga;
  int rows = 25, envBytes = 0;
  int i = 1;
  for (; i < argc && std::string(argv[i]).rfind("--", 0) == 0; ++i) {
    std::string opt = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Usage(opt + " needs a value");
      return argv[++i];
    };
    if (opt == "--show")
      show = true;
    else if (opt == "--show-env")
      showEnv = true;
    else if (opt == "--date") {
      if (std::sscanf(value().c_str(), "%d-%d-%d", &year, &month, &day) != 3) Usage("--date Y-M-D");
    } else if (opt == "--time") {
      if (std::sscanf(value().c_str(), "%d:%d:%d", &hours, &minutes, &seconds) != 3) Usage("--time H:M:S");
    } else if (opt == "--keys") {
      for (const std::string& w : Split(value(), ',')) keys.push_back(uint16_t(std::strtoul(w.c_str(), nullptr, 16)));
    } else if (opt == "--type")
      typed = value();
    else if (opt == "--cursor")
      cursor = value();
    else if (opt == "--adapter") {
      std::string a = value();
      if (a == "vga")
        adapter = sim::Adapter::Vga;
      else if (a == "ega")
        adapter = sim::Adapter::Ega;
      else if (a == "cga")
        adapter = sim::Adapter::Cga;
      else if (a == "mono")
        adapter = sim::Adapter::Mono;
      else
        Usage("unknown adapter " + a);
    } else if (opt == "--rows")
      rows = std::atoi(value().c_str());
    else if (opt == "--pre")
      pre = value();
    else if (opt == "--env")
      env = value();
    else if (opt == "--env-bytes")
      envBytes = std::atoi(value().c_str());
    else if (opt == "--env-block")
      envBlock = value();
    else if (opt == "--env-block-out")
      envBlockOut = value();
    else if (opt == "--second-shell")
      secondShell = true;
    else if (opt == "--post")
      post = value();
    else if (opt == "--env-out")
      envOut = value();
    else if (opt == "--result")
      resultFile = value();
    else if (opt == "--drive-dir")
      driveDir = value();
    else if (opt == "--cwd")
      cwd = value();
    else
      Usage("unknown option " + opt);
  }
  if (i >= argc) Usage("no program named");
  const harness::Program* program = harness::FindProgram(argv[i]);
  if (program == nullptr) Usage(std::string("no program ") + argv[i]);
  std::string tail;
  for (int k = i + 1; k < argc; ++k) tail += (tail.empty() ? "" : " ") + std::string(argv[k]);

  sim::SimPc pc(adapter, rows);
  pc.SetDate(year, month, day);
  pc.SetTime(hours, minutes, seconds);
  if (!env.empty() || envBytes != 0 || !envBlock.empty() || secondShell) {
    sim::DosSetup dos;
    if (!env.empty()) dos.masterVars = ReadLines(env);
    if (envBytes != 0) dos.masterBytes = uint16_t(envBytes);
    if (!envBlock.empty()) dos.masterBlock = ReadFile(envBlock);
    dos.secondShell = secondShell;
    pc.SetupDos(dos);
  }
  if (!driveDir.empty()) {
    if (driveDir.size() < 3 || driveDir[1] != '=') Usage("--drive-dir L=DIR");
    pc.Fs().MapHostDirectory(driveDir[0], driveDir.substr(2));
  }
  if (!cwd.empty()) pc.Fs().SetCurrentDirectory('C', cwd);
  if (!pre.empty()) harness::LoadSnapshot(pc, ReadFile(pre));
  if (!cursor.empty()) {
    int c = 1, r = 1;
    if (std::sscanf(cursor.c_str(), "%d,%d", &c, &r) != 2) Usage("--cursor C,R");
    pc.SetCursor(c - 1, r - 1);
  }
  for (uint16_t k : keys) pc.PushKey(k);
  pc.PushText(typed);

  sim::RunResult result = pc.Run(program->entry, tail);

  if (show) std::cout << harness::RenderAnsi(pc) << std::flush;
  if (showEnv) {
    for (const std::string& v : pc.MasterVars()) std::cout << v << "\n";
  }
  if (!post.empty()) {
    std::vector<uint8_t> snap = harness::TakeSnapshot(pc);
    std::ofstream(post, std::ios::binary)
        .write(reinterpret_cast<const char*>(snap.data()), std::streamsize(snap.size()));
  }
  if (!envOut.empty()) {
    std::ofstream out(envOut, std::ios::binary);
    for (const std::string& v : pc.MasterVars()) out << v << "\r\n";
  }
  if (!envBlockOut.empty()) {
    std::vector<uint8_t> block = pc.MasterBlock();
    std::ofstream(envBlockOut, std::ios::binary)
        .write(reinterpret_cast<const char*>(block.data()), std::streamsize(block.size()));
  }
  if (!resultFile.empty()) {
    std::ofstream out(resultFile);
    out << "exit=" << result.exitCode << "\nfailure=" << result.failure << "\n";
  }
  if (!result.failure.empty()) {
    std::cerr << "tlvrun: " << result.failure << "\n";
    return 254;
  }
  return result.exitCode;
}
