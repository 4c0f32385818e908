# Writes an exchange file of n elements of every kind (UTF-8; the caller converts it to code page
# 932), a second mix beside make-drawing.awk: segments in long and short curve groups, circles and
# arcs, texts in Japanese of several styles, dimensions, points and marks, solids of every shape,
# block insertions, with layer, colour, width, text-style and attribute-mark lines between them.
#   awk -v n=1000000 -v seed=2 -f make-mixed-drawing.awk
function xy() { return sprintf("%.4f %.4f", rand() * 120000 - 10000, rand() * 80000 - 5000) }
function len() { return sprintf("%.3f", 10 + rand() * 4000) }
BEGIN {
  srand(seed)
  split("通り芯 壁 建具 設備 寸法 記号 室名 家具 外構 注記", names, " ")
  split("ch c1 c2 c3 c4 c5 c6 c7 c8 c9", textKeys, " ")
  print "hq"
  print "hzs 594 420"
  print "hk 0"
  print "hs 100 100 50 50 20 20 10 10 1 1 1 1 1 1 1 1"
  print "hcw 2 2.5 3 4 5 6 7 8 9 10"
  print "hch 2 2.5 3 4 5 6 7 8 9 10"
  print "hcd 0 0 0.5 0.5 1 1 1 1 1 1"
  print "hcc 1 1 2 2 3 3 4 4 5 5"
  print "hn -10000 -5000 110000 75000"
  for (g = 0; g < 16; g++) {
    printf "lg%X 2\n", g; printf "lgn%s%d\n", names[1 + g % 10], g
    for (l = 0; l < 16; l++) { printf "ly%X 2\n", l; printf "lyn%s-%X\n", names[1 + l % 10], l }
  }
  print "lg0"; print "ly0"; print "lc1"; print "lt1"; print "lw0"; print "cn$<ＭＳ ゴシック>"; print "cn3"
  elements = 0
  while (elements < n) {
    r = rand()
    if (r < 0.010) {                        # attributes
      k = int(rand() * 8)
      if (k == 0) printf "lg%X\n", int(rand() * 16)
      else if (k == 1) printf "ly%X\n", int(rand() * 16)
      else if (k == 2) printf "lc%d\n", 1 + int(rand() * 9)
      else if (k == 3) printf "lt%d\n", 1 + int(rand() * 9)
      else if (k == 4) printf "lw%d\n", int(rand() * 8) * 5
      else if (k == 5) printf "cn%d\n", 1 + int(rand() * 10)
      else if (k == 6) printf "cn0 %.1f %.1f %.1f %d\n", 1 + rand() * 9, 1 + rand() * 9, rand(), 1 + int(rand() * 9)
      else printf "z%d\n", 1 + int(rand() * 5)
    } else if (r < 0.080) {                 # a curve group of 3 to 40 segments
      print "pl"
      x = rand() * 100000; y = rand() * 70000
      for (k = 3 + int(rand() * 38); k > 0 && elements < n; k--) {
        nx = x + rand() * 300 - 150; ny = y + rand() * 300 - 150
        printf "%.4f %.4f %.4f %.4f\n", x, y, nx, ny; x = nx; y = ny; elements++
      }
      print "#"
    } else if (r < 0.130) {
      printf "%s \"%s%d-%d\n", textKeys[1 + int(rand() * 10)] " " xy() " " sprintf("%.2f %.1f", 1 + rand() * 20, int(rand() * 4) * 90), names[1 + int(rand() * 10)], int(rand() * 100), elements
      elements++
    } else if (r < 0.170) {
      print "msg"; printf "%s %s\n", xy(), xy()
      printf "cs %s %.2f 0 \"%s\n", xy(), 2 + rand() * 10, (rand() < 0.5 ? len() : "")
      print "#"; elements++
    } else if (r < 0.230) {
      printf "ci %s %s\n", xy(), len(); elements++
    } else if (r < 0.270) {
      printf "ci %s %s %.3f %.3f %.3f %.2f\n", xy(), len(), rand() * 360, rand() * 360, 0.5 + rand(), rand() * 90; elements++
    } else if (r < 0.285) {
      printf "pt %s\n", xy(); elements++
    } else if (r < 0.295) {
      printf "pt %s %.2f %.1f %d\n", xy(), 1 + rand() * 3, rand() * 360, 1 + int(rand() * 9); elements++
    } else if (r < 0.305) {
      k = int(rand() * 3)
      if (k == 0) printf "sl %s %s\n", xy(), xy()
      else if (k == 1) printf "sl %s %s %s\n", xy(), xy(), xy()
      else printf "sl %s %s %s %s\n", xy(), xy(), xy(), xy()
      elements++
    } else if (r < 0.312) {
      printf "%s %s %s %.3f %.3f %.3f %.3f %.3f\n", substr("scsesosg", 1 + 2 * int(rand() * 4), 2), xy(), len(), 0.5 + rand(), rand() * 90, rand() * 360, rand() * 360, rand() * 200
      elements++
    } else if (r < 0.317) {
      printf "BL %s %s%d\n", xy(), names[1 + int(rand() * 10)], int(rand() * 50); elements++
    } else {
      printf "%s %s\n", xy(), xy(); elements++
    }
  }
}
