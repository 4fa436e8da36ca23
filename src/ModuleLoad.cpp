// The module's shared library. Its exports live in the frame; this unit only
// anchors the library so that it builds before the first export lands.
namespace vorla {
[[maybe_unused]] static const char kModuleName[] = "vorla_expedicao";
}
