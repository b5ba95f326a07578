#pragma once
// What the benchmark programs share: the body of their main. Windows and text
// documents need an application object, made before Google Benchmark runs; a
// GUI one starts offscreen unless QT_QPA_PLATFORM says otherwise.

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGlobal>
#include <benchmark/benchmark.h>

#include <type_traits>

namespace vorn::bench {

// Runs the benchmarks named on the command line under an App.
template <class App = QApplication> int runBenchmarks(int argc, char** argv) {
    if constexpr (std::is_base_of_v<QGuiApplication, App>)
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace vorn::bench
