#!/usr/bin/env python3
"""The layer check: every #include "..." of the tree's C++ files points down.

    tests/check_layers.py [ROOT]       check the tree (default: this one)
    tests/check_layers.py --self-test  show that the check refuses bad includes

A file may include files of its own folder and of lower layers. The
programs sit side by side and none includes another. The folders under
the platform interface (platform/sim, platform/dos) include only
platform/*.h and their own files, and only the harness may include the
simulated PC; nothing includes the DOS build's files from outside. A
sealed folder of the tools includes only its own files and the few files
its row names, and those include nothing of the tree. A
header NAME_internal.h is private to the files of its folder whose names
start with NAME (toolkit/console_internal.h to toolkit/console*).

Requests to DOS and the BIOS are made one way (platform/platform.h says
which helper serves which kind): core code outside platform/ and toolkit/
never fills a register struct, so the check also refuses a call of
InitRegs or Interrupt there.

The simulated PC has layers of its own (SIM_LAYERS): the machine, the
devices on it, its DOS, and the table that builds the machine from them;
the tools and tests above reach all of them. The devices sit side by side
as the programs do: a device's files include the machine's and their own,
never another device's nor the DOS's; the DOS may use the file system.
"""
import fnmatch
import os
import pathlib
import re
import sys
import tempfile

# Lowest first. The first path component of a file names its folder.
LAYERS = [
    ("platform",),
    ("base",),
    ("toolkit",),
    ("common",),
    ("screen", "system", "file"),
    ("tools",),
    ("tests",),
]
# Folders below the interface, and the folders outside platform/ that may
# include them.
UNDER_INTERFACE = {
    "platform/sim": ("tools", "tests"),
    "platform/dos": (),
}
# Tools folders held apart from the rest of tools/, and what each may
# include besides its own files (a name ending in / is a folder). The shell
# helpers stand alone so that the shell can take them whichever way it is
# built; the code page table they share with the terminal view is a leaf.
SEALED = {
    "tools/shell_helpers": ("tools/harness/cp437.h",),
}
# The simulated PC's layers, lowest first, by file name in platform/sim.
# A file no pattern names is a device, and the files of one device share
# the word after "sim_" (sim_fs.h, sim_fs_tree.h, sim_fs_services.cpp).
SIM_LAYERS = [
    ("machine", ("sim_pc.*", "sim_device.h", "sim_audit.*", "sim_platform.*", "sim_env_block.*", "sim_zstring.*")),
    ("devices", None),
    ("DOS", ("sim_dos.*", "sim_dos_*")),
    ("device table", ("sim_devices.*",)),
]
SIM_DEVICES = next(n for n, (_, patterns) in enumerate(SIM_LAYERS) if patterns is None)
SOURCES = (".cpp", ".h", ".S")
SKIP_DIRS = ("build", "node_modules")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
# Core folders whose files make requests only through named wrappers.
NO_REGISTERS = ("base", "common", "screen", "system", "file")
FILLS_REGISTERS = re.compile(r"\b(InitRegs|Interrupt)\s*\(")

LEVEL = {folder: n for n, group in enumerate(LAYERS) for folder in group}


def sources(root):
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames[:] = sorted(d for d in dirnames if not d.startswith(".") and not d.startswith(SKIP_DIRS))
        for name in sorted(filenames):
            if name.endswith(SOURCES):
                yield pathlib.Path(dirpath, name).relative_to(root)


def resolve(root, including, target):
    """The included file relative to the root: named from the root, or
    from the including file's folder; None when it is in neither."""
    for candidate in (pathlib.Path(target), including.parent / target):
        full = pathlib.Path(os.path.normpath(root / candidate))
        if full.is_file():
            try:
                return full.relative_to(root)
            except ValueError:
                return None
    return None


def interface_folder(path):
    """platform/sim or platform/dos for a file below the interface, else None."""
    parts = path.parts
    if len(parts) > 2 and parts[0] == "platform":
        return "/".join(parts[:2])
    return None


def sealed_folder(path):
    """The SEALED folder a file lies in, or None."""
    for folder in SEALED:
        if path.as_posix().startswith(folder + "/"):
            return folder
    return None


def why_sealed(src, dst):
    """The reason a sealed folder's rule refuses the include, or None."""
    for folder, allowed in SEALED.items():
        if src.as_posix() in allowed:
            return f"{src} is shared with {folder} and includes nothing of the tree"
    folder = sealed_folder(src)
    if folder is None or sealed_folder(dst) == folder:
        return None
    name = dst.as_posix()
    if any(name == a or (a.endswith("/") and name.startswith(a)) for a in SEALED[folder]):
        return None
    return f"{folder} includes only its own files and {', '.join(SEALED[folder])}"


def sim_layer(path):
    for n, (_, patterns) in enumerate(SIM_LAYERS):
        if patterns and any(fnmatch.fnmatch(path.name, p) for p in patterns):
            return n
    return SIM_DEVICES


def sim_unit(path):
    """The device a file of platform/sim belongs to: sim_fs_tree.h is fs's."""
    stem = path.stem[4:] if path.stem.startswith("sim_") else path.stem
    return stem.split("_")[0]


def sim_why_refused(src, dst):
    """Within the simulated PC: the reason src may not include dst, or None."""
    ls, ld = sim_layer(src), sim_layer(dst)
    if ld > ls:
        return f"{dst.name} is the simulated PC's {SIM_LAYERS[ld][0]}, above its {SIM_LAYERS[ls][0]}"
    if ls == ld == SIM_DEVICES and sim_unit(src) != sim_unit(dst):
        return f"the simulated PC's devices sit side by side: {src.name} reaches {dst.name}'s device through SimPc"
    return None


PRIVATE = "_internal.h"


def why_refused(src, dst):
    """The reason an include of dst by src breaks the layers, or None."""
    top_src, top_dst = src.parts[0], dst.parts[0]
    if dst.name.endswith(PRIVATE):
        owner = dst.name[: -len(PRIVATE)]
        if src.parent != dst.parent or not src.name.startswith(owner):
            return f"{dst} is private to {dst.parent}/{owner}*"
    for path, top in ((src, top_src), (dst, top_dst)):
        if len(path.parts) < 2 or top not in LEVEL:
            return f"{path} lies in no layer of tests/check_layers.py's table"
    sealed = why_sealed(src, dst)
    if sealed:
        return sealed
    src_under, dst_under = interface_folder(src), interface_folder(dst)
    if top_src == "platform":
        if dst_under is None and top_dst == "platform":
            return None
        if src_under == dst_under == "platform/sim":
            return sim_why_refused(src, dst)
        if src_under is not None and dst_under == src_under:
            return None
        if src_under is None:
            return "platform/*.h is the interface and includes only platform/*.h"
        return f"{src_under} includes only platform/*.h and its own files"
    if dst_under is not None and top_src not in UNDER_INTERFACE.get(dst_under, ()):
        return f"only the harness reaches {dst_under}; core code goes through platform/platform.h"
    if top_src == top_dst:
        return None
    if LEVEL[top_dst] > LEVEL[top_src]:
        return f"{top_dst}/ is a higher layer than {top_src}/"
    if LEVEL[top_dst] == LEVEL[top_src]:
        return f"{top_src}/ and {top_dst}/ are programs side by side"
    return None


def check(root):
    """Problems as 'file:line: text' lines, and the number of includes seen."""
    problems, seen = [], 0
    for src in sources(root):
        for number, line in enumerate((root / src).read_text(errors="replace").splitlines(), 1):
            filled = FILLS_REGISTERS.search(line)
            if filled and src.parts[0] in NO_REGISTERS:
                problems.append(f"{src}:{number}: calls {filled.group(1)}: {src.parts[0]}/ makes its requests "
                                "through the toolkit's named wrappers (platform/platform.h)")
            m = INCLUDE.match(line)
            if not m:
                continue
            seen += 1
            dst = resolve(root, src, m.group(1))
            if dst is None:
                problems.append(f"{src}:{number}: includes {m.group(1)}, which is not in the tree")
                continue
            why = why_refused(src, dst)
            if why:
                problems.append(f"{src}:{number}: includes {dst}: {why}")
    return problems, seen


# (including file, include line, refused?) on a tiny tree of two files.
SELF_TEST = [
    ("base/text.cpp", "platform/platform.h", False),
    ("screen/a.cpp", "common/program.h", False),
    ("tools/harness/a.cpp", "platform/sim/sim_pc.h", False),
    ("tools/harness/a.cpp", "screen/screen_program.h", False),
    ("tests/a.cpp", "tools/harness/programs.h", False),
    ("tests/a.cpp", "platform/sim/sim_pc.h", False),
    ("platform/sim/a.cpp", "platform/pc.h", False),
    ("platform/sim/sim_a.cpp", "platform/sim/sim_a_b.h", False),
    ("platform/sim/sim_video.cpp", "platform/sim/sim_pc.h", False),
    ("platform/sim/sim_pc.h", "platform/sim/sim_device.h", False),
    ("platform/sim/sim_fs_services.cpp", "platform/sim/sim_zstring.h", False),
    ("platform/sim/sim_dos.cpp", "platform/sim/sim_fs.h", False),  # the DOS uses the file system
    ("platform/sim/sim_dos_functions.cpp", "platform/sim/sim_dos.h", False),
    ("platform/sim/sim_devices.cpp", "platform/sim/sim_dos.h", False),
    ("platform/sim/sim_devices.cpp", "platform/sim/sim_mouse.h", False),
    ("tools/batch/a.cpp", "platform/sim/sim_dos.h", False),  # the tools above both
    ("tests/a.cpp", "platform/sim/sim_keyboard.h", False),
    ("platform/pc.h", "platform/platform.h", False),
    ("toolkit/a.cpp", "toolkit/b.h", False),
    ("toolkit/a.cpp", "b.h", False),  # beside the including file
    ("toolkit/a.cpp", "common/b.h", True),
    ("base/a.cpp", "toolkit/b.h", True),
    ("common/a.cpp", "screen/b.h", True),
    ("screen/a.cpp", "file/b.h", True),
    ("file/a.cpp", "system/b.h", True),
    ("tools/a.cpp", "tests/b.h", True),
    ("platform/sim/a.cpp", "tools/harness/b.h", True),
    ("platform/sim/a.cpp", "base/b.h", True),
    ("platform/sim/a.cpp", "platform/dos/b.h", True),
    ("platform/sim/sim_keyboard.cpp", "platform/sim/sim_dos.h", True),  # a device below the DOS
    ("platform/sim/sim_fs.cpp", "platform/sim/sim_dos.h", True),
    ("platform/sim/sim_keyboard.cpp", "platform/sim/sim_mouse.h", True),  # devices side by side
    ("platform/sim/sim_new.cpp", "platform/sim/sim_video.h", True),
    ("platform/sim/sim_pc.cpp", "platform/sim/sim_video.h", True),  # the machine below its devices
    ("platform/sim/sim_env_block.cpp", "platform/sim/sim_fs.h", True),
    ("platform/sim/sim_dos.cpp", "platform/sim/sim_devices.h", True),  # the table above the DOS
    ("platform/pc.h", "platform/sim/b.h", True),
    ("platform/pc.h", "base/b.h", True),
    ("common/a.cpp", "platform/sim/b.h", True),
    ("screen/a.cpp", "platform/dos/b.h", True),
    ("tools/a.cpp", "platform/dos/b.h", True),
    ("extras/a.cpp", "base/b.h", True),
    ("tools/shell_helpers/a.cpp", "tools/shell_helpers/b.h", False),
    ("tools/shell_helpers/a.cpp", "tools/harness/cp437.h", False),
    ("tools/batch/a.cpp", "tools/shell_helpers/b.h", False),
    ("tools/shell_helpers/a.cpp", "tools/batch/b.h", True),
    ("tools/shell_helpers/a.cpp", "tools/harness/b.h", True),
    ("tools/shell_helpers/a.cpp", "base/b.h", True),
    ("tools/shell_helpers/a.cpp", "platform/sim/b.h", True),
    ("tools/harness/cp437.h", "tools/harness/b.h", True),
    ("toolkit/console_paint.cpp", "toolkit/console_internal.h", False),
    ("toolkit/console.cpp", "console_internal.h", False),
    ("toolkit/areas.cpp", "toolkit/console_internal.h", True),
    ("screen/console_paint.cpp", "toolkit/console_internal.h", True),
    ("tests/console_test.cpp", "toolkit/console_internal.h", True),
    ("base/a.cpp", "base/missing.h", None),  # None: the target is not made
]


# (file, line, refused?): who may fill registers for a request.
REQUEST_SELF_TEST = [
    ("toolkit/a.cpp", "  InitRegs(r);", False),
    ("platform/a.cpp", "  Interrupt(0x21, r);", False),
    ("tests/a.cpp", "  Interrupt(0x10, r);", False),
    ("common/a.cpp", "  const Regs& r = Request(0x21, 0x3000);", False),
    ("file/a.cpp", "  InitRegs(r);", True),
    ("screen/a.cpp", "  Interrupt (0x21, r);", True),
    ("system/a.cpp", "  InitRegs(r);", True),
    ("common/a.cpp", "  Interrupt(0x2F, r);", True),
]


def check_files(files):
    """check() on a tiny tree of the given files (name: text)."""
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        return check(root)


def self_test():
    # (what the case is, the includes it should see, a refusal expected,
    # the problems and includes it saw)
    results = []
    for src, line, refused in REQUEST_SELF_TEST:
        results.append((f"{src} with {line.strip()}", 0, refused, *check_files({src: line + "\n"})))
    for src, target, refused in SELF_TEST:
        files = {src: f'#include "{target}"\n'}
        if refused is not None:
            made = target if "/" in target else str(pathlib.Path(src).parent / target)
            files[made] = "#pragma once\n"
        results.append((f"{src} including {target}", 1, refused is not False, *check_files(files)))
    failures = 0
    for what, includes, want, problems, seen in results:
        if seen != includes or bool(problems) != want:
            failures += 1
            print(f"self-test: {what}: expected {'a refusal' if want else 'no refusal'}, got {problems or 'none'}")
    print(f"layer check self-test: {len(results) - failures} of {len(results)} cases as expected")
    return 1 if failures else 0


def main(args):
    if args == ["--self-test"]:
        return self_test()
    if len(args) > 1 or (args and args[0].startswith("-")):
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    root = pathlib.Path(args[0] if args else pathlib.Path(__file__).resolve().parents[1]).resolve()
    problems, seen = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f"layer check: {len(problems)} problems in {seen} includes and the requests")
        return 1
    print(f"layer check: {seen} includes, every one points down; registers filled only in platform/ and toolkit/")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
