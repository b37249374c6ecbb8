#!/usr/bin/env python3
"""The corpus runner's reading of case.txt and its comparison, without an
engine: python3 tools/shell_corpus/test_run.py"""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import cases  # noqa: E402
import engines  # noqa: E402
import run  # noqa: E402


def case_from(text, screen=None):
    folder = pathlib.Path(tempfile.mkdtemp()) / "some-case"
    folder.mkdir()
    (folder / "RUN.BAT").write_bytes(b"@ECHO OFF\r\n")
    (folder / "case.txt").write_text(text)
    if screen is not None:
        (folder / "screen.txt").write_text(screen)
    return cases.read_case(folder)


def result(rows=(), files=None, env=(), errorlevel=0, cursor=(0, 0)):
    return engines.Result(list(rows) + [""] * (25 - len(rows)), cursor, files or {}, list(env), errorlevel)


class CaseText(unittest.TestCase):
    def test_rows_are_read(self):
        c = case_from('keys Enter "ab"\nargs one "two words"\nengines dosbox\nenv A B\n'
                      'expect errorlevel 3\nexpect env X=1\nexpect file SUB/LOG.TXT a\\r\\n\nexpect file GONE -\n'
                      '# a comment\ndiffers dosbox screen "x." "x": why\ndiffers dosboxx env "A": why not\n'
                      'differs dosboxx screen "Bad - \\"C:\\X\\"" "Bad": quoted\n')
        self.assertEqual(c.keys, 'Enter "ab"')
        self.assertEqual(c.args, ["one", "two words"])
        self.assertEqual(c.engines, ["dosbox", "tlvbatch"])
        self.assertEqual(c.env_names, ["A", "B"])
        self.assertEqual(c.expect_errorlevel, 3)
        self.assertEqual(c.expect_files, [("SUB\\LOG.TXT", b"a\r\n"), ("GONE", None)])
        self.assertEqual([(w.engine, w.aspect, w.words) for w in c.waivers],
                         [("dosbox", "screen", ["x.", "x"]), ("dosboxx", "env", ["A"]),
                          ("dosboxx", "screen", ['Bad - "C:\\X"', "Bad"])])

    def test_bad_rows_are_refused(self):
        for text in ["frobnicate 1\n", "differs dosbox screen\n", "differs qemu screen: why\n",
                     'differs dosbox screen "only one": why\n', "expect errorlevel x\n", "start shell\n",
                     "engines tlvbatch\n"]:
            with self.assertRaises(ValueError, msg=text):
                case_from(text)


class Comparison(unittest.TestCase):
    def test_each_aspect_differs_alone(self):
        c = case_from("")
        base = dict(rows=["hi"], files={"A.TXT": b"a"}, env=["X=1"], errorlevel=0)
        self.assertEqual(run.compare(c, "dosbox", result(**base), result(**base)), [])
        for change, word in [({"rows": ["ho"]}, "screen row 1"), ({"files": {"A.TXT": b"b"}}, "file A.TXT"),
                             ({"files": {}}, "only under tlvbatch"), ({"env": ["X=2"]}, "environment"),
                             ({"errorlevel": 1}, "errorlevel"), ({"cursor": (1, 0)}, "cursor")]:
            found = run.compare(c, "dosbox", result(**dict(base, **change)), result(**base))
            self.assertEqual(len(found), 1, change)
            self.assertIn(word, found[0])

    def test_waivers_hold_for_their_engine_only(self):
        c = case_from('differs dosbox screen "Bad thing." "Bad thing": why\ndiffers dosbox files "LOG.TXT": why\n'
                      'differs dosboxx errorlevel: why\n')
        ours = result(rows=["Bad thing", "next"], files={"A": b"1"}, errorlevel=0)
        theirs = result(rows=["Bad thing.", "next"], files={"A": b"1", "LOG.TXT": b"x"}, errorlevel=2)
        self.assertEqual([p.split(":")[0] for p in run.compare(c, "dosbox", theirs, ours)], ["errorlevel"])
        found = run.compare(c, "dosboxx", theirs, ours)
        self.assertEqual(len(found), 2, found)  # the row and the file, not the errorlevel
        # A waiver whose text the engine does not show is itself a fault.
        found = run.compare(c, "dosbox", result(rows=["Bad thing", "next"], files=theirs.files), ours)
        self.assertEqual(found, ['differs dosbox screen "Bad thing.": dosbox shows no such text'])

    def test_expectations_hold_tlvbatch_to_the_documented_result(self):
        c = case_from("expect env A=1\nexpect env B=\nexpect errorlevel 2\nexpect file X.TXT x\\r\\n\n"
                      "differs dosbox env: why\n", screen="one\n\ntwo\n")
        good = result(rows=["one", "", "two"], env=["A=1"], errorlevel=2, files={"X.TXT": b"x\r\n"})
        self.assertEqual(run.expectation_problems(c, "tlvbatch", good), [])
        bad = result(rows=["one"], env=["A=1", "B=2"], errorlevel=0)
        self.assertEqual(len(run.expectation_problems(c, "tlvbatch", bad)), 4)
        # DOSBox is not held to the environment: its waiver covers it.
        self.assertEqual(len(run.expectation_problems(c, "dosbox", bad, "dosbox")), 3)

    def test_a_file_left_out_for_an_engine_is_not_held_to_its_expectation(self):
        c = case_from('expect file F.TXT \nexpect file G.TXT g\ndiffers dosbox files "f.txt": why\n')
        theirs = result(files={"F.TXT": b"Illegal command\r\n", "G.TXT": b"g"})
        self.assertEqual(run.expectation_problems(c, "dosbox", theirs, "dosbox"), [])
        # The other engine and tlvbatch still are.
        self.assertEqual(len(run.expectation_problems(c, "dosboxx", theirs, "dosboxx")), 1)
        self.assertEqual(len(run.expectation_problems(c, "tlvbatch", theirs)), 1)


if __name__ == "__main__":
    unittest.main()
