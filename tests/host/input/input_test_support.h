#pragma once
// A World with the input module and a quiet, captured log, for the input tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "host/core/log.h"
#include "host/core/world.h"
#include "host/input/input.h"
#include "host/input/input_module.h"
#include "host/input/scripted_input.h"

namespace inputtest {

constexpr double frame = 1.0 / 60;

class InputFixture : public testing::Test {
protected:
    void SetUp() override {
        host::log::setCapture(true);
        host::log::clearCaptured();
    }
    void TearDown() override {
        host::log::setCapture(false);
        for (const auto& f : files_)
            std::filesystem::remove(f);
    }
    // A file in the temporary folder, removed after the test.
    std::string tempFile(const std::string& name, const std::string& text = {}) {
        auto path = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
        if (!text.empty()) std::ofstream(path) << text;
        files_.push_back(path.string());
        return path.string();
    }
    int warningsContaining(const std::string& part) const {
        int n = 0;
        for (const auto& l : host::log::captured())
            n += l.text.find(part) != std::string::npos;
        return n;
    }

    host::World world;
    host::InputModule& module = host::InputModule::of(world);
    host::ScriptedInput scripted{world};

private:
    std::vector<std::string> files_;
};

} // namespace inputtest
