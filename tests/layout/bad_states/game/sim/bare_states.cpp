// Sets work, koudou and other fields of p, and koudou of t, in a fixed order, with early returns
// on p's fields, home and man[i], and one log call; its switches do nothing.
void step(tman& p, tman& t, int home, int w) {
  p.work = 3;
  if (p.work == 45) return;
  if (man[i].koudou != 2) return;
  if (p.home < 1) return;
  p.koudou = p.work = p.work_n = 0;
  if (100 == p.work) return;
  t.koudou = 99;
  switch (p.koudou) {
    case work_state::none:
      break;
    case 4: {
      break;
    }
  }
  p.work = work_state::gather;
  if (p.koudou == construction_step::building && p.home == home_state::idle) return;
  if (home < 0) return;
  p.work_n = 0;
  p.work_x = 3;
  add_man_log(i, "p.work = 1", "");  // p.home = 0
  switch (w) {
    case 3:
      break;
  }
}
