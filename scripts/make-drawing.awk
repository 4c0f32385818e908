# Writes a realistic exchange file of n elements (UTF-8; the caller converts it to code page 932):
# mostly line segments, with an attribute change now and then, curve groups, texts, circles and arcs.
#   awk -v n=1000000 -v seed=1 -f make-drawing.awk
BEGIN {
  srand(seed)
  print "hq"
  print "hzs 841 594"
  print "hn 0 0 100000 70000"
  lgroup = 0; layer = 0; elements = 0
  print "lg0"; print "ly0"; print "lc1"; print "lt1"; print "lw10"
  while (elements < n) {
    r = rand()
    if (r < 0.004) {                      # a new layer
      layer = int(rand() * 16); printf "ly%X\n", layer
      if (rand() < 0.3) { lgroup = int(rand() * 16); printf "lg%X\n", lgroup; printf "ly%X\n", layer }
    } else if (r < 0.010) {
      printf "lc%d\n", 1 + int(rand() * 9)
    } else if (r < 0.014) {
      printf "lw%d\n", int(rand() * 5) * 10
    } else if (r < 0.024) {               # a curve group of 3 to 8 segments
      print "pl"
      x = rand() * 90000; y = rand() * 60000
      for (k = 3 + int(rand() * 6); k > 0 && elements < n; k--) {
        nx = x + rand() * 500 - 250; ny = y + rand() * 500 - 250
        printf "%.3f %.3f %.3f %.3f\n", x, y, nx, ny; x = nx; y = ny; elements++
      }
      print "#"
    } else if (r < 0.034) {
      printf "ch %.2f %.2f 1 0 \"%s%d\n", rand() * 90000, rand() * 60000, "室名テキスト", elements
      elements++
    } else if (r < 0.054) {
      printf "ci %.3f %.3f %.3f\n", rand() * 90000, rand() * 60000, 50 + rand() * 900; elements++
    } else if (r < 0.064) {
      printf "ci %.3f %.3f %.3f 0 90 1 0\n", rand() * 90000, rand() * 60000, 50 + rand() * 900; elements++
    } else {
      x = rand() * 90000; y = rand() * 60000
      printf "%.3f %.3f %.3f %.3f\n", x, y, x + rand() * 3000, y + rand() * 3000; elements++
    }
  }
}
