/*
 * Turns component hooks into text such as "p:awake", so that a test can check the order of calls,
 * even across several objects, against one plain list.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

// Records every hook it gets into a shared log, tagged with its label.
class Probe : public engine::Component {
public:
    Probe(std::vector<std::string>* log, std::string label) : log_(log), label_(std::move(label)) {}

protected:
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void onSceneLoaded() override { note("loaded"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixedUpdate() override { note("fixed"); }
    void lateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const char* hook) { log_->push_back(label_ + ":" + hook); }
    // Not owned. The vector must outlive the probe, since onDestroy still writes through this
    // pointer.
    std::vector<std::string>* log_;
    std::string label_;
};
