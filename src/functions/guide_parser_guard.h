#pragma once

#include <QByteArray>

#include <gumbo.h>

// Runs the markup parser so that a failed check inside it ends only that parse. The parser
// library is built with its own assertions, which abort the whole process on some markup it
// cannot handle; on the thread that parses, that abort returns here instead, everything the
// parse allocated is released, and the caller is told the markup could not be parsed. An abort
// anywhere else goes to whatever handled it before.
class GuideParserGuard final {
public:
    // The parser's output for `bytes` (which must outlive it), released with
    // gumbo_destroy_output(&kGumboDefaultOptions, ...); null when the parser gave up.
    [[nodiscard]] static GumboOutput *parse(const QByteArray &bytes, int maxErrors);
};
