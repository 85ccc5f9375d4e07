#!/usr/bin/env python3
"""The font subset's character collector and its check (tools/web/text_characters.py).

  test_text_characters.py SUBSET.ttf
"""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "web"))
import text_characters  # noqa: E402

SUBSET = None


def texts_of(source):
    return "".join(body for _, body in text_characters.literals(source))


class Literals(unittest.TestCase):
    def test_what_counts_as_a_text(self):
        cases = [
            ('QString a = "开始";', "开始"),
            ('auto b = u8"暂停" u"继续";', "暂停继续"),
            ('auto c = R"(关于 "本" 游戏)";', '关于 "本" 游戏'),
            ('auto d = R"x(a)"b)x";', 'a)"b'),
            ('auto e = "\\u65b0\\"纪录\\"";', '新"纪录"'),
            # comments are never shown, and a quote inside one opens no text
            ('// 注释 "不算"\nint f; /* 也 "不" 算 */ auto g = "算";', "算"),
            ("char h = '\"'; auto i = \"猫\";", "猫"),
            ('auto j = "a\\\\"; auto k = "狗";', "a\\狗"),
        ]
        for source, expected in cases:
            with self.subTest(source=source):
                self.assertEqual(texts_of(source), expected)


class Check(unittest.TestCase):
    def run_check(self, text):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "new_text.cpp")
            with open(path, "w", encoding="utf-8") as f:
                f.write("// a text added after the subset was made\n" + text)
            out = io.StringIO()
            with contextlib.redirect_stdout(out):
                code = text_characters.check(SUBSET, [folder])
            return code, out.getvalue()

    def test_a_character_the_subset_lacks_fails_and_is_named_with_its_place(self):
        # The crocodile is no animal of the game's.
        code, out = self.run_check('const char* kNew = "新的鳄鱼";\n')
        self.assertEqual(code, 1, out)
        self.assertIn("no glyph for '鳄' (U+9CC4), used at ", out)
        self.assertIn("new_text.cpp:2", out)
        self.assertNotIn("'新'", out)

    def test_texts_the_subset_covers_pass(self):
        code, out = self.run_check('const char* kOld = "开始 Tavimo";\n')
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    SUBSET = sys.argv.pop(1)
    unittest.main()
