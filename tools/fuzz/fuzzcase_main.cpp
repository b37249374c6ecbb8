// fuzzcase: the fuzz inputs outside the fuzzer.
//
//   fuzzcase make SEEDS DIR   writes one input file per [name] block of the
//                             readable seed file SEEDS into DIR, after
//                             removing the files DIR held
//   fuzzcase show FILE...     prints inputs in the readable form
//   fuzzcase check FILE...    runs inputs as the fuzz target does; exit 1
//                             when one of them has a fault
//   fuzzcase screen FILE...   runs inputs and prints the screen each left
//                             (what a seed's author checks it against)
//   fuzzcase encode TEXT OUT  writes the readable scenario TEXT as an input
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/fuzz/fuzz_run.h"
#include "tools/fuzz/scenario.h"

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

fuzz::Scenario Load(const std::string& path) {
  std::string bytes = Read(path);
  return fuzz::Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

int Usage() {
  std::cerr << "usage: fuzzcase make SEEDS DIR | show FILE... | check FILE... | screen FILE... | encode TEXT OUT\n";
  return 2;
}

int Main(const std::vector<std::string>& args) {
  if (args.empty()) return Usage();
  const std::string& what = args[0];
  if (what == "make" && args.size() == 3) {
    std::vector<fuzz::NamedScenario> seeds;
    std::vector<std::string> skipped;
    std::string why = fuzz::ParseSeedFile(Read(args[1]), seeds, skipped);
    if (!why.empty()) {
      std::cerr << "fuzzcase: " << args[1] << ": " << why << "\n";
      return 1;
    }
    std::filesystem::create_directories(args[2]);
    for (const auto& e : std::filesystem::directory_iterator(args[2])) {
      if (e.is_regular_file()) std::filesystem::remove(e.path());
    }
    for (const fuzz::NamedScenario& n : seeds) Write(args[2] + "/" + n.name, fuzz::Encode(n.scenario));
    std::cout << seeds.size() << " inputs in " << args[2] << "\n";
    if (!skipped.empty()) std::cout << skipped.size() << " skipped: their program is not in the registry\n";
    return 0;
  }
  if (what == "encode" && args.size() == 3) {
    fuzz::Scenario s;
    std::string why = fuzz::ParseScenario(Read(args[1]), s);
    if (!why.empty()) {
      std::cerr << "fuzzcase: " << args[1] << ": " << why << "\n";
      return 1;
    }
    Write(args[2], fuzz::Encode(s));
    return 0;
  }
  if ((what == "show" || what == "check" || what == "screen") && args.size() > 1) {
    int status = 0;
    for (size_t i = 1; i < args.size(); ++i) {
      fuzz::Scenario s = Load(args[i]);
      if (what == "show") {
        std::cout << "# " << args[i] << "\n" << fuzz::DescribeScenario(s);
        continue;
      }
      fuzz::Verdict v = fuzz::RunScenario(s);
      if (what == "screen") std::cout << "# " << args[i] << "\n" << v.screen;
      std::cout << args[i] << ": " << v.command << ": "
                << (!v.usable         ? "not a start state DOS can have"
                    : v.fault.empty() ? "ok"
                                      : v.fault)
                << (v.stopped.empty() ? "" : " (the shell stopped it: " + v.stopped + ")") << "\n";
      if (!v.fault.empty()) status = 1;
    }
    return status;
  }
  return Usage();
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Main(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    std::cerr << "fuzzcase: " << e.what() << "\n";
    return 2;
  }
}
