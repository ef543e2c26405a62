#pragma once
// The one table of the game's state record types and their type tags. A component's new record
// is one line in SaveRecordTable.cpp (see SaveRecord.h for how a record declares its fields).

namespace game {

class SaveRecordTypes;

void RegisterSaveRecordTypes(SaveRecordTypes& types);

} // namespace game
