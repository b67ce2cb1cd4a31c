#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""How orca_exam.py reads Orca's debug log, tried on lines of recorded logs (Orca 43 and 48). The run
itself only ever meets a dialog that is named, so it never shows that its check for a dialog
activated without its name can find one: this table does."""
import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orca_exam import SPEECH, Phrases, unnamed_dialog_activations  # noqa: E402 (found beside this file)

# The open dialog's window:activate, as Orca logs it when the event comes in, is queued and is
# taken from the queue. Orca shows an accessible that has no name as "[role | ]", as in the
# recorded lines of the dialog closing below; the unnamed lines are the named ones with the
# dialog's name taken out where Orca prints it.
NAMED = [
    "07:44:55.980653 - EVENT MANAGER: window:activate for [dialog | Velmor Metni Yükle] in "
    "[application | tembrova-velmorik] (0, 0, Velmor Metni Yükle)",
    "07:44:55.981116 - EVENT MANAGER: Queueing window:activate [dialog | Velmor Metni Yükle] "
    "(0,0,Velmor Metni Yükle) from [application | tembrova-velmorik]",
    "07:44:56.415827 - EVENT MANAGER: Dequeued window:activate [dialog | Velmor Metni Yükle] "
    "(0,0,Velmor Metni Yükle) from [application | tembrova-velmorik]",
]
UNNAMED = [
    "07:44:55.980653 - EVENT MANAGER: window:activate for [dialog | ] in "
    "[application | tembrova-velmorik] (0, 0, )",
    "07:44:55.981116 - EVENT MANAGER: Queueing window:activate [dialog | ] (0,0,) from "
    "[application | tembrova-velmorik]",
    "07:44:56.415827 - EVENT MANAGER: Dequeued window:activate [dialog | ] (0,0,) from "
    "[application | tembrova-velmorik]",
]
# Recorded lines that tell of no unnamed dialog being activated: the window's own activation, the
# same event's other lines, and a closing dialog that has lost its name already.
OTHERS = [
    "07:44:47.038145 - EVENT MANAGER: registering listener for: window:activate",
    "07:44:49.003089 - EVENT MANAGER: window:activate for [frame | Tembrova Velmorik 1.0] in "
    "[application | tembrova-velmorik] (0, 0, Tembrova Velmorik 1.0)",
    "vvvvv PROCESS OBJECT EVENT window:activate vvvvv",
    "07:44:56.415935 - OBJECT EVENT: window:activate (0, 0, Velmor Metni Yükle)",
    "07:45:01.041862 - EVENT MANAGER: window:deactivate for [dialog | ] in "
    "[application | tembrova-velmorik] (0, 0, Velmor Metni Yükle)",
    "07:45:01.042309 - EVENT MANAGER: Queueing window:deactivate [dialog | ] "
    "(0,0,Velmor Metni Yükle) from [application | tembrova-velmorik]",
    "07:45:01.043799 - EVENT MANAGER: object:state-changed:active for [dialog | ] in "
    "[application | tembrova-velmorik] (0, 0, [dialog | ])",
    "07:45:01.065959 - EVENT MANAGER: object:state-changed:showing for [dialog | ] in "
    "[application | tembrova-velmorik] (0, 0, [dialog | ])",
]


class UnnamedDialogActivations(unittest.TestCase):
    def test_each_line(self):
        table = [(line, True) for line in UNNAMED] + [(line, False) for line in NAMED + OTHERS]
        for line, unnamed in table:
            with self.subTest(line=line):
                self.assertEqual(unnamed_dialog_activations([line]), [line] if unnamed else [])

    def test_a_log_gives_its_unnamed_activations_in_order(self):
        log = OTHERS[:2] + [UNNAMED[0]] + NAMED + [UNNAMED[2]] + OTHERS[2:]
        self.assertEqual(unnamed_dialog_activations(log), [UNNAMED[0], UNNAMED[2]])


# What Orca says, as the two versions write it: the voice after the text, joined to it (43) or
# after a blank (48); lines of other kinds say nothing.
SPEECH_LINES = [
    ("SPEECH OUTPUT: 'Screen reader on.'{'established': False}", "Screen reader on."),
    ("SPEECH OUTPUT: 'Screen reader on.' {'established': False}", "Screen reader on."),
    ("07:44:49.1 - SPEECH OUTPUT: 'Tembrova Velmorik 1.0 frame' voice=system", "Tembrova Velmorik 1.0 frame"),
    ("SPEECH OUTPUT: 'Sınavı Başlat push button'", "Sınavı Başlat push button"),
    ("BRAILLE LINE: 'Sınavı Başlat push button'", None),
    ("SPEECH OUTPUT: 'Saat' trailing words", None),
]


class SpokenText(unittest.TestCase):
    def test_each_line(self):
        for line, said in SPEECH_LINES:
            with self.subTest(line=line):
                match = SPEECH.match(line)
                self.assertEqual(match.group(1) if match else None, said)


# What each version said in a recorded run, joined as the run joins the result's utterances, and
# the phrases the run waits for: each version's own, and not the other's.
SAID = {
    43: {"window": "Tembrova Velmorik 1.0 frame.", "start_button": "Sınavı Başlat push button.",
         "result": "notification Velmorik Bilgilendirme Ekranı. Toplam Kelime Sayısı 1494 Yazılan "
                   "Kelime Sayısı 5 BAŞARI DURUMUNUZ BAŞARISIZ."},
    48: {"window": "Tembrova Velmorik 1.0 frame", "start_button": "Sınavı Başlat button.",
         "result": "notification Velmorik Bilgilendirme Ekranı Toplam Kelime Sayısı 1494 Yazılan "
                   "Kelime Sayısı 5 BAŞARI DURUMUNUZ BAŞARISIZ Toplam Kelime Sayısı 1494, Yazılan "
                   "Kelime Sayısı 5, BAŞARI DURUMUNUZ, BAŞARISIZ"},
}


class VersionPhrases(unittest.TestCase):
    def test_each_version_hears_its_own(self):
        for version, said in SAID.items():
            for heard_as, heard in SAID.items():
                phrases = Phrases(heard_as)
                wanted = {"window": phrases.window, "start_button": phrases.start_button,
                          "result": phrases.result(1494)}
                for what, pattern in wanted.items():
                    with self.subTest(version=version, heard_as=heard_as, what=what):
                        found = re.search(pattern, said[what]) is not None
                        self.assertEqual(found, version == heard_as or said[what] == heard[what])


if __name__ == "__main__":
    unittest.main()
