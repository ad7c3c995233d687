// A screen that keeps its controller in a member.
#pragma once

class PlantedController;

class PlantedMemberPointer final {
public:
    void open();

private:
    PlantedController *m_controller = nullptr;
};
