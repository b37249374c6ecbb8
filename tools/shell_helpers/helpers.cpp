/*
 * Finds a helper's entry point in a fixed table whatever the case of the name: "sort" becomes
 * "SORT" and gives RunSort.
 */
#include "tools/shell_helpers/helpers.h"

namespace helpers {

namespace {

const struct {
  const char* name;
  HelperMain main;
} kHelpers[] = {
    {"CHOICE", RunChoice},
    {"MORE", RunMore},
    {"FIND", RunFind},
    {"SORT", RunSort},
};

}  // namespace

HelperMain HelperNamed(const std::string& name) {
  std::string upper = Upper(name);
  for (const auto& h : kHelpers) {
    if (upper == h.name) return h.main;
  }
  return nullptr;
}

}  // namespace helpers
