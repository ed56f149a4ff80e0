// Costs of the text and maths helpers that run every frame (labels, percent displays, noise).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Utf8.h"

namespace {

void BM_FormatPercent(benchmark::State& state) {
    float v = 7.5f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Qent::Format("{0:00.00}%", v));
        v += 0.01f;
    }
}
BENCHMARK(BM_FormatPercent);

void BM_FormatLevelLabel(benchmark::State& state) {
    int level = 1;
    for (auto _ : state) benchmark::DoNotOptimize(Qent::Format("{0:D2}-{1:D2}", 3, level++ % 100));
}
BENCHMARK(BM_FormatLevelLabel);

void BM_FormatF5(benchmark::State& state) {
    double t = 12.345678;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Qent::Format("{0:F5}", t));
        t += 0.016;
    }
}
BENCHMARK(BM_FormatF5);

void BM_FormatGeneral(benchmark::State& state) {
    float v = 0.05f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Qent::FormatGeneral(v));
        v *= 1.0001f;
    }
}
BENCHMARK(BM_FormatGeneral);

void BM_ParseFloat(benchmark::State& state) {
    float out = 0;
    for (auto _ : state) benchmark::DoNotOptimize(Qent::ParseFloat("123.45678", out));
}
BENCHMARK(BM_ParseFloat);

void BM_ToUpperCyrillic(benchmark::State& state) {
    const std::string text =
        "\xd0\xbf\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82, \xd0\xbc\xd0\xb8\xd1\x80! hello";
    for (auto _ : state) benchmark::DoNotOptimize(Qent::ToUpperInvariant(text));
}
BENCHMARK(BM_ToUpperCyrillic);

void BM_PerlinNoise(benchmark::State& state) {
    float x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Qent::Mathf::PerlinNoise(x, x * 0.5f));
        x += 0.013f;
    }
}
BENCHMARK(BM_PerlinNoise);

void BM_LookRotation(benchmark::State& state) {
    Qent::Vector3 f{0.3f, -0.5f, 0.8f};
    for (auto _ : state) {
        benchmark::DoNotOptimize(Qent::Quaternion::LookRotation(f, Qent::Vector3::up));
        f.x += 1e-4f;
    }
}
BENCHMARK(BM_LookRotation);

}  // namespace

int main(int argc, char** argv) {
    Qent::SetLogToStderr(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
