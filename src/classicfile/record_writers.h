#pragma once
// The writers of the classic empire, design and object records. Each
// appends one record to a ClassicWriter in the layout's field order and
// records any failure in it; the file writers call them.

#include "classicfile/classic_writer.h"
#include "classicfile/design_object.h"
#include "classicfile/empire_record.h"

#include <cstdint>

namespace vastrel::classicfile {

// `traitCount` is the data set's number of racial traits, which the record's
// trait flags must match; `inEmpireFile` leaves out the colonisation and
// breathing flags of files from "1.14".
void writeEmpireRecord(ClassicWriter& writer, ClassicEmpireRecord const& record, std::uint64_t traitCount, bool inEmpireFile);

void writeDesign(ClassicWriter& writer, ClassicDesign const& design);

void writeObject(ClassicWriter& writer, ClassicObject const& object);
void writeColony(ClassicWriter& writer, ClassicColony const& colony);

}  // namespace vastrel::classicfile
