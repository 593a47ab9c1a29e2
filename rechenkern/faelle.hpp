// Visits the cases of a kernel enum with one lambda per case:
// std::visit(Faelle{[](const X::A&) {...}, [](const X::B&) {...}}, wert.fall).
#pragma once

namespace rechenkern {

template <class... F>
struct Faelle : F... {
    using F::operator()...;
};
template <class... F>
Faelle(F...) -> Faelle<F...>;

}  // namespace rechenkern
