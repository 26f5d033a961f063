#pragma once

// The language a level asks its words in.
enum class Language { German, English };
