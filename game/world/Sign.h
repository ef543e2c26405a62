#pragma once
// A sign on a wall or post: a click shows its message on the message line.

#include "game/world/Clickable.h"

#include <string>

namespace game {

class Sign : public Clickable {
public:
    std::string Message;

    static void DeclareFields(engine::FieldTable<Sign>& table) {
        DeclareClickableFields(table);
        table.Field("Message", &Sign::Message);
    }

    void OnClick() override;
};

} // namespace game
