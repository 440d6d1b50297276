#pragma once

// What a command key means for the stroke group being drawn.
enum Verdict { KeepGroup, EndGroup };
