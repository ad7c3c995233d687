#pragma once

#include <QtGlobal>

// A property of the kinds most records consist of (texts and booleans), which the codec reaches
// at its place in the record instead of through the typed member: the writer and the reader then
// code a run of such properties in one call. `offset` counts from the record's first byte to the
// member, a QString, std::optional<QString>, bool or std::optional<bool> as `kind` says.
struct DirectMember {
    enum class Kind : quint8 { None, Text, OptionalText, Boolean, OptionalBoolean };
    Kind kind = Kind::None;
    quint32 offset = 0;
};

// A record type whose properties are all direct members: a list of such records is coded in one
// call. `members` and `slotOffsets` hold one entry per property id, `staticSize` is the type's.
struct DirectRecordType {
    const DirectMember *members = nullptr;
    const int *slotOffsets = nullptr;
    qsizetype count = 0;
    int staticSize = 0;
};
