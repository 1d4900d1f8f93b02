// The whole of main() for the integration tests that run the korvel program in the test
// process (offscreen): a Qt application named as Korvel, GoogleTest's own options, then the
// paths of the programs the test starts, in the order given. Used by the following-road and
// clients-road tests.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <cstdio>
#include <initializer_list>

namespace korvel::integration {

inline int runWithProgramPaths(int argc, char** argv, std::initializer_list<QString*> paths,
                               const char* usage) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName("Korvel");
    ::testing::InitGoogleTest(&argc, argv);
    if (argc < static_cast<int>(paths.size()) + 1) {
        std::fprintf(stderr, "usage: %s %s\n", argv[0], usage);
        return 2;
    }
    int at = 1;
    for (QString* path : paths)
        *path = QString::fromLocal8Bit(argv[at++]);
    return RUN_ALL_TESTS();
}

}  // namespace korvel::integration
