#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace lumora {

// Bytes in a block of their own. The program's start uses it before Qt and
// the C++ runtime library are loaded (see src/app/main.cpp), so it takes its
// memory from malloc and throws nothing: running out of memory makes Append
// return false and leaves the bytes as they were.
class OwnedBytes
{
public:
    OwnedBytes() = default;
    OwnedBytes(const char* data, size_t size) { Append(data, size); }
    ~OwnedBytes() { std::free(m_data); }
    OwnedBytes(OwnedBytes&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr))
        , m_size(std::exchange(other.m_size, 0))
        , m_capacity(std::exchange(other.m_capacity, 0))
    {
    }
    OwnedBytes& operator=(OwnedBytes&& other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
        return *this;
    }
    OwnedBytes(const OwnedBytes&) = delete;
    OwnedBytes& operator=(const OwnedBytes&) = delete;

    bool Append(const char* data, size_t size)
    {
        if (size == 0)
            return true;
        if (size > m_capacity - m_size) {
            size_t capacity = m_capacity < 256 ? 256 : m_capacity;
            while (capacity - m_size < size) {
                if (capacity > size_t(-1) / 2)
                    return false;
                capacity *= 2;
            }
            // One byte more keeps the bytes usable as a C string.
            char* grown = static_cast<char*>(std::realloc(m_data, capacity + 1));
            if (!grown)
                return false;
            m_data = grown;
            m_capacity = capacity;
        }
        std::memcpy(m_data + m_size, data, size);
        m_size += size;
        m_data[m_size] = '\0';
        return true;
    }
    bool Append(const char* text) { return Append(text, std::strlen(text)); }

    const char* data() const { return m_data ? m_data : ""; }  // always ends with a '\0'
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    bool Equals(const char* data, size_t size) const
    {
        return size == m_size && (size == 0 || std::memcmp(m_data, data, size) == 0);
    }

private:
    char* m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

} // namespace lumora
