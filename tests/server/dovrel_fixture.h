// A Dovrel window on the test doubles (see dovrel_doubles.h) with its ini file in a fresh
// folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "dovrel_doubles.h"
#include "shell/frm_dovrel.h"
#include "temp_folder.h"

class DovrelFixture : public ::testing::Test, protected korvel::testing::DovrelDoubles {
  protected:
    DovrelFixture() = default;
    ~DovrelFixture() override { window.reset(); }
    std::string iniPath() const { return (folder / "Dovrel.ini").string(); }
    void writeIni(const std::string& text) { std::ofstream(iniPath()) << text; }
    korvel::ProfileFile ini() const { return korvel::ProfileFile(iniPath()); }

    // Creates the window and runs its load.
    dovrel::frm_Dovrel& load() {
        create();
        window->Form_Load();
        return *window;
    }
    dovrel::frm_Dovrel& create() {
        window = std::make_unique<dovrel::frm_Dovrel>(services(iniPath()));
        return *window;
    }
    korvel::testing::TempFolder temp{"dovrel-test"};
    std::filesystem::path folder = temp.dir();
    std::unique_ptr<dovrel::frm_Dovrel> window;
};
