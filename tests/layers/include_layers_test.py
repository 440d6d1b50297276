#!/usr/bin/env python3
"""The layer check on a small tree of its own: which includes it refuses."""
import pathlib
import tempfile
import unittest

import include_layers

# (file, what it includes, refused)
CASES = [
    ("src/frontends/web/page_keys.hpp", "frontends/window/key_router.hpp", True),
    ("src/frontends/web/page_host.hpp", "frontends/headless/headless_host.hpp", True),
    ("src/frontends/window/window_host.cpp", "frontends/terminal/charset.hpp", True),
    ("src/frontends/common/paced_host.cpp", "frontends/window/picture_fit.hpp", True),
    ("src/frontends/common/key_script.cpp", "app/program.hpp", True),
    ("src/frontends/window/window_host.cpp", "app/setup_graphics.hpp", True),
    ("src/output/png_file.cpp", "frontends/window/window_io.hpp", True),
    ("src/output/png_file.cpp", "app/program.hpp", True),
    ("src/frontends/common/paced_host.cpp", "output/atomic_file.hpp", True),
    ("src/settings/settings_table.cpp", "output/atomic_file.hpp", True),
    ("src/settings/pc_settings.cpp", "platform/library/runtime.hpp", True),
    ("src/settings/pc_settings.cpp", "platform/machine/machine.hpp", False),
    ("src/platform/machine/machine.cpp", "platform/library/graphics.hpp", True),
    ("src/platform/video/adapter.cpp", "platform/machine/machine.hpp", True),
    ("src/app/main.cpp", "platform/machine/machine.hpp", True),
    ("src/state/program_state.hpp", "pattern/run_patterns.hpp", True),
    ("src/pattern/run_patterns.cpp", "title/show_title.hpp", True),
    ("src/frontends/common/utf8.cpp", "frontends/commonplace/x.hpp", True),
    ("src/elsewhere/x.cpp", "platform/video/palette.hpp", True),
    ("src/frontends/web/page_keys.hpp", "frontends/common/key_router.hpp", False),
    ("src/frontends/web/page_main.cpp", "app/program.hpp", False),
    ("src/frontends/window/window_recording.cpp", "output/recorder.hpp", False),
    ("src/frontends/terminal/terminal_host.cpp", "settings/settings_table.hpp", False),
    ("src/frontends/common/paced_host.cpp", "platform/machine/machine.hpp", False),
    ("src/frontends/main.cpp", "frontends/window/window_front_end.hpp", False),
    ("src/frontends/main.cpp", "frontends/main_switches.hpp", False),
    ("src/frontends/main.cpp", "frontends/settings_source.hpp", False),
    ("tools/saver/saver_main_windows.cpp", "frontends/settings_source.hpp", False),
    ("src/frontends/window/window_front_end.cpp", "frontends/settings_source.hpp", True),
    ("src/output/png_file.cpp", "platform/video/palette.hpp", False),
    ("src/output/png_file.hpp", "picture/screen_render.hpp", False),
    ("src/output/png_file.hpp", "frontends/common/key_router.hpp", True),
    ("src/picture/screen_render.cpp", "frontends/common/paced_host.hpp", True),
    ("src/frontends/common/picture_fit.hpp", "picture/rect.hpp", False),
    ("src/output/png_file.cpp", "settings/echo_value.hpp", False),
    ("src/platform/video/adapter.cpp", "platform/clock/virtual_clock.hpp", False),
    ("src/app/main.cpp", "platform/library/graphics.hpp", False),
    ("tools/capture/main.cpp", "frontends/headless/headless_run.hpp", False),
    ("tools/capture/main.cpp", "capture_options.hpp", False),
    ("src/frontends/window/window_host.cpp", "frontends/main_switches.hpp", True),
    ("src/frontends/web/page_main.cpp", "emscripten/emscripten.h", False),
]


class IncludeLayersTest(unittest.TestCase):
    def test_cases(self):
        for file, included, refused in CASES:
            with self.subTest(file=file, included=included), tempfile.TemporaryDirectory() as d:
                root = pathlib.Path(d)
                for top in ("src", "tools"):
                    (root / top).mkdir()
                path = root / file
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(f'#include <vector>\n\n#include "{included}"\n')
                found = include_layers.wrong_way(root)
                self.assertEqual(found, [(file, 3, included)] if refused else [])

    def test_each_include_of_a_file_counts(self):
        with tempfile.TemporaryDirectory() as d:
            root = pathlib.Path(d)
            (root / "tools").mkdir()
            path = root / "src/frontends/web/page_io.cpp"
            path.parent.mkdir(parents=True)
            path.write_text('#include "frontends/common/host_io.hpp"\n'
                            '  #  include "frontends/window/picture_fit.hpp"\n'
                            '// #include "frontends/headless/x.hpp" in a comment is not read\n')
            self.assertEqual([(line, inc) for _, line, inc in include_layers.wrong_way(root)],
                             [(2, "frontends/window/picture_fit.hpp")])


if __name__ == "__main__":
    unittest.main()
