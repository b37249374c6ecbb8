"""The shell corpus's cases as tests/shell/README.md defines them: a folder
a case, RUN.BAT and the files drive C: starts with, case.txt's rows and an
optional screen.txt."""
import dataclasses
import pathlib
import re
import shlex

ROOT = pathlib.Path(__file__).resolve().parents[2]
CORPUS = ROOT / "tests/shell"
ENGINES = ("dosbox", "dosboxx")
ASPECTS = ("screen", "files", "env", "errorlevel")
# Files of a case folder that describe the case and stay off drive C:.
CASE_FILES = {"case.txt", "screen.txt"}
NAME = re.compile(r"^[a-z0-9]+(-[a-z0-9]+)*$")
# A quoted text may hold a quote as \" (any other backslash is itself).
QUOTED = r'"((?:\\"|[^"])*)"'
DIFFERS = re.compile(r'^differs\s+(\S+)\s+(\S+)((?:\s+' + QUOTED + r')*)\s*:\s*(\S.*)$')


@dataclasses.dataclass
class Waiver:
    engine: str
    aspect: str
    words: list  # screen: THEIRS, OURS; files/env: the names; empty: the whole aspect
    why: str


@dataclasses.dataclass
class Case:
    name: str
    folder: pathlib.Path
    keys: str = ""
    args: list = dataclasses.field(default_factory=list)
    engines: list = dataclasses.field(default_factory=lambda: ["dosbox", "dosboxx", "tlvbatch"])
    env_names: list = None  # None: every string
    start_command: bool = False
    expect_errorlevel: int = None
    expect_env: list = dataclasses.field(default_factory=list)  # (NAME, value); "" for unset
    expect_files: list = dataclasses.field(default_factory=list)  # (PATH, bytes or None for absent)
    waivers: list = dataclasses.field(default_factory=list)
    screen: list = None  # the rows of screen.txt

    def waived(self, engine, aspect):
        """The waivers of one engine and aspect."""
        return [w for w in self.waivers if w.engine == engine and w.aspect == aspect]

    def whole_waiver(self, engine, aspect):
        return any(not w.words for w in self.waived(engine, aspect))


def shown(path):
    """A path as messages give it: below the repository where it is."""
    try:
        return str(path.relative_to(ROOT))
    except ValueError:
        return str(path)


def unescape(text):
    return text.replace("\\r", "\r").replace("\\n", "\n").encode("latin-1")


def _row(case, word, rest, where):
    if word == "keys":
        case.keys = rest
    elif word == "args":
        case.args = shlex.split(rest)
    elif word == "engines":
        case.engines = rest.split()
        bad = set(case.engines) - set(ENGINES) - {"tlvbatch"}
        if bad:
            raise ValueError(f"{where}: unknown engine {' '.join(sorted(bad))}")
        if "tlvbatch" not in case.engines:
            case.engines.append("tlvbatch")
    elif word == "env":
        case.env_names = [n.upper() for n in rest.split()]
    elif word == "start":
        if rest != "command":
            raise ValueError(f"{where}: 'start' takes only 'command'")
        case.start_command = True
    elif word == "expect":
        what, _, value = rest.partition(" ")
        if what == "errorlevel" and value.isdigit():
            case.expect_errorlevel = int(value)
        elif what == "env" and "=" in value:
            name, _, v = value.partition("=")
            case.expect_env.append((name.upper(), v))
        elif what == "file" and value:
            path, _, text = value.partition(" ")
            case.expect_files.append((path.upper().replace("/", "\\"), None if text == "-" else unescape(text)))
        else:
            raise ValueError(f"{where}: expect errorlevel N, expect env NAME=VALUE or expect file PATH TEXT")
    elif word == "differs":
        m = DIFFERS.match(f"differs {rest}")
        if not m:
            raise ValueError(f'{where}: differs ENGINE ASPECT ["..." ...]: WHY')
        engine, aspect, quoted, why = m.group(1), m.group(2), m.group(3), m.group(5)
        words = [w.replace('\\"', '"') for w in re.findall(QUOTED, quoted)]
        if engine not in ENGINES or aspect not in ASPECTS:
            raise ValueError(f"{where}: differs takes an engine of {ENGINES} and an aspect of {ASPECTS}")
        if (aspect == "screen" and len(words) not in (0, 2)) or (aspect == "errorlevel" and words):
            raise ValueError(f'{where}: differs ENGINE screen takes "THEIRS" "OURS" or nothing, errorlevel nothing')
        case.waivers.append(Waiver(engine, aspect, words, why))
    else:
        raise ValueError(f"{where}: unknown row '{word}'")


def read_case(folder):
    case = Case(folder.name, folder)
    if not NAME.match(folder.name):
        raise ValueError(f"{shown(folder)}: a case's name is lower-case letters, digits and '-'")
    if not (folder / "RUN.BAT").is_file():
        raise ValueError(f"{shown(folder)}: no RUN.BAT")
    txt = folder / "case.txt"
    if txt.exists():
        for number, raw in enumerate(txt.read_text(encoding="latin-1").splitlines(), 1):
            line = raw.strip()
            if line and not line.startswith("#"):
                word, _, rest = line.partition(" ")
                _row(case, word, rest.strip(), f"{shown(txt)}:{number}")
    if (folder / "screen.txt").exists():
        case.screen = [r.rstrip() for r in (folder / "screen.txt").read_text(encoding="utf-8").splitlines()]
    if case.engines == ["tlvbatch"] and case.screen is None and not (case.expect_env or case.expect_files or
                                                                      case.expect_errorlevel is not None):
        raise ValueError(f"{shown(folder)}: no engine runs it and it expects nothing")
    return case


def read_corpus(folder=CORPUS):
    return [read_case(d) for d in sorted(folder.iterdir()) if d.is_dir()]


def drive_files(folder):
    """The files of a case that drive C: starts with: (relative path, path)."""
    out = []
    for p in sorted(folder.rglob("*")):
        rel = p.relative_to(folder)
        if p.is_file() and str(rel) not in CASE_FILES:
            out.append((rel, p))
    return out
