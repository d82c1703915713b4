#pragma once
// A three-component vector. The attack mini-game tests its stroke against circles with it.
#include <cmath>
#include <cstdio>
#include <string>

namespace vostrel {

struct Vec3 {
  double x = 0, y = 0, z = 0;

  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
  friend Vec3 operator*(Vec3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
  friend Vec3 operator/(Vec3 a, double k) { return {a.x / k, a.y / k, a.z / k}; }
  friend bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

  double dot(Vec3 b) const { return x * b.x + y * b.y + z * b.z; }
  Vec3 cross(Vec3 b) const { return {y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x}; }
  double lengthSquare() const { return dot(*this); }
  double length() const { return std::sqrt(lengthSquare()); }
  // The same direction at `length`; the zero vector gives not-a-number components.
  Vec3 resized(double newLength = 1) const { return *this / (length() / newLength); }

  std::string text() const {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "{%g,%g,%g}", x, y, z);
    return buffer;
  }
};

}  // namespace vostrel
