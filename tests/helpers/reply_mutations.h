#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A mutated copy of a reply body and what was done to it.
struct ReplyMutation {
    QString what;
    QByteArray bytes;
};

// Deterministic mutations of a valid JSON reply, for driving decoders with what a broken or
// hostile back-end may send. Lists are cut to their first three elements first (a reply that is
// a JSON text holding JSON is mutated inside). Then: the body cut off at many points (some at bytes
// the seed picks) and single bytes flipped; and for a sample of its values
// (chosen by the seed, the first two elements of every list at most), the value removed, swapped
// for each other JSON type, made a very long text, nested far deeper than any reply, given
// invalid UTF-8, written as an odd literal (NaN, 1e999, a lone surrogate, a cut keyword), made a
// huge list (the first two), or, for numbers and texts of digits, made huge, negative or fractional. A body
// that is not JSON gets the cuts only.
namespace ReplyMutations {
[[nodiscard]] QList<ReplyMutation> of(const QByteArray &reply, quint32 seed, int valueCount);
}
