# Reference values for the statistics engine, computed by R on its datasets
# and on seeded tables. Writes, into the folder given as the only argument,
# one table per case (<case>.csv, ";" between cells, empty cells for NA) and
# werte.txt with one line per figure: case, key and value (%.17g).
suppressPackageStartupMessages(library(car))
suppressPackageStartupMessages(library(psych))  # bfi and alpha
args <- commandArgs(trailingOnly = TRUE)
ordner <- args[1]
werte <- file(file.path(ordner, "werte.txt"), "w")

schreibe <- function(fall, schluessel, wert) {
  if (is.logical(wert)) wert <- as.numeric(wert)
  cat(fall, "\t", schluessel, "\t", sprintf("%.17g", wert), "\n", sep = "", file = werte)
}

tabelle <- function(fall, df) {
  write.table(df, file.path(ordner, paste0(fall, ".csv")), sep = ";", quote = FALSE, row.names = FALSE, na = "")
}

# The engine's group order: numbers ascending, texts by their bytes.
gruppenfolge <- function(g) {
  u <- unique(g[!is.na(g)])
  zahlen <- suppressWarnings(as.numeric(u))
  if (!any(is.na(zahlen))) u[order(zahlen)] else sort(u, method = "radix")
}

# z of the Mann-Whitney U with tie correction, without continuity correction,
# from R's ranks.
mw_z <- function(x, y) {
  r <- rank(c(x, y)); n1 <- length(x); n2 <- length(y); n <- n1 + n2
  u <- sum(r[seq_len(n1)]) - n1 * (n1 + 1) / 2
  t <- table(r); tsum <- sum(t^3 - t)
  (u - n1 * n2 / 2) / sqrt((n + 1 - tsum / ((n - 1) * n)) * n1 * n2 / 12)
}

beschreibe <- function(fall, praefix, x) {
  q <- quantile(x, c(0.25, 0.5, 0.75), type = 7)
  schreibe(fall, paste0(praefix, ".mittel"), mean(x))
  schreibe(fall, paste0(praefix, ".sd"), sd(x))
  schreibe(fall, paste0(praefix, ".q1"), q[[1]])
  schreibe(fall, paste0(praefix, ".median"), q[[2]])
  schreibe(fall, paste0(praefix, ".q3"), q[[3]])
  schreibe(fall, paste0(praefix, ".min"), min(x))
  schreibe(fall, paste0(praefix, ".max"), max(x))
  ki <- if (sd(x) > 0) t.test(x)$conf.int else c(mean(x), mean(x))
  schreibe(fall, paste0(praefix, ".unten"), ki[1])
  schreibe(fall, paste0(praefix, ".oben"), ki[2])
  if (length(x) >= 3 && length(x) <= 5000 && diff(range(x)) > 0) {
    s <- shapiro.test(x)
    schreibe(fall, paste0(praefix, ".shapiro.W"), s$statistic)
    schreibe(fall, paste0(praefix, ".shapiro.p"), s$p.value)
  }
}

# Independent groups: value column `wert`, group column `gruppe`.
gruppenfall <- function(fall, wert, gruppe) {
  df <- data.frame(wert = wert, gruppe = as.character(gruppe))
  tabelle(fall, df)
  df <- df[!is.na(df$wert) & !is.na(df$gruppe), ]
  folge <- gruppenfolge(df$gruppe)
  gr <- lapply(folge, function(g) df$wert[df$gruppe == g])
  k <- length(gr)
  schreibe(fall, "k", k)
  for (i in seq_len(k)) beschreibe(fall, paste0("g", i), gr[[i]])
  paar <- function(praefix, x, y) {
    for (welch in c(TRUE, FALSE)) {
      t <- t.test(x, y, var.equal = !welch)
      art <- if (welch) "welch" else "student"
      schreibe(fall, paste0(praefix, art, ".t"), t$statistic)
      schreibe(fall, paste0(praefix, art, ".df"), t$parameter)
      schreibe(fall, paste0(praefix, art, ".p"), t$p.value)
    }
    n1 <- length(x); n2 <- length(y)
    sp <- sqrt(((n2 - 1) * var(y) + (n1 - 1) * var(x)) / (n1 + n2 - 2))
    schreibe(fall, paste0(praefix, "d"), (mean(x) - mean(y)) / sp)
    w <- suppressWarnings(wilcox.test(x, y, correct = TRUE))
    schreibe(fall, paste0(praefix, "mw.U"), w$statistic)
    schreibe(fall, paste0(praefix, "mw.p"), w$p.value)
    z <- mw_z(x, y)
    schreibe(fall, paste0(praefix, "mw.z"), z)
    schreibe(fall, paste0(praefix, "mw.r"), abs(z) / sqrt(n1 + n2))
    schreibe(fall, paste0(praefix, "mw.exakt"), n1 < 50 && n2 < 50 && !any(duplicated(c(x, y))))
  }
  if (k == 2) paar("", gr[[1]], gr[[2]])
  if (k >= 2) {
    y <- unlist(gr); g <- factor(rep(seq_len(k), sapply(gr, length)))
    o <- oneway.test(y ~ g, var.equal = TRUE)
    schreibe(fall, "anova.F", o$statistic)
    schreibe(fall, "anova.df1", o$parameter[[1]])
    schreibe(fall, "anova.df2", o$parameter[[2]])
    schreibe(fall, "anova.p", o$p.value)
    a <- anova(lm(y ~ g))
    schreibe(fall, "anova.eta2", a[["Sum Sq"]][1] / sum(a[["Sum Sq"]]))
    if (all(sapply(gr, var) > 0)) {
      w <- oneway.test(y ~ g, var.equal = FALSE)
      schreibe(fall, "welch.F", w$statistic)
      schreibe(fall, "welch.df1", w$parameter[[1]])
      schreibe(fall, "welch.df2", w$parameter[[2]])
      schreibe(fall, "welch.p", w$p.value)
    }
    kw <- kruskal.test(y ~ g)
    schreibe(fall, "kruskal.H", kw$statistic)
    schreibe(fall, "kruskal.df", kw$parameter)
    schreibe(fall, "kruskal.p", kw$p.value)
    schreibe(fall, "kruskal.eta2H", max((kw$statistic[[1]] - k + 1) / (length(y) - k), 0))
    lv <- leveneTest(y ~ g, center = median)
    if (!is.na(lv[["F value"]][1])) {
      schreibe(fall, "levene.F", lv[["F value"]][1])
      schreibe(fall, "levene.df1", lv[["Df"]][1])
      schreibe(fall, "levene.df2", lv[["Df"]][2])
      schreibe(fall, "levene.p", lv[["Pr(>F)"]][1])
    }
    pt <- c(); pm <- c()
    for (i in seq_len(k - 1)) for (j in (i + 1):k) {
      pt <- c(pt, t.test(gr[[i]], gr[[j]])$p.value)
      pm <- c(pm, suppressWarnings(wilcox.test(gr[[i]], gr[[j]], correct = TRUE))$p.value)
    }
    if (k > 2) {
      ht <- p.adjust(pt, "holm"); hm <- p.adjust(pm, "holm")
      for (m in seq_along(pt)) {
        schreibe(fall, paste0("paar", m, ".t.p"), pt[m]); schreibe(fall, paste0("paar", m, ".t.holm"), ht[m])
        schreibe(fall, paste0("paar", m, ".mw.p"), pm[m]); schreibe(fall, paste0("paar", m, ".mw.holm"), hm[m])
      }
    }
  }
}

# Two measurements of the same cases: columns `vorher` and `nachher`.
paarfall <- function(fall, x, y) {
  tabelle(fall, data.frame(vorher = x, nachher = y))
  ok <- !is.na(x) & !is.na(y); x <- x[ok]; y <- y[ok]
  beschreibe(fall, "g1", x); beschreibe(fall, "g2", y)
  t <- t.test(x, y, paired = TRUE)
  schreibe(fall, "paired.t", t$statistic)
  schreibe(fall, "paired.df", t$parameter)
  schreibe(fall, "paired.p", t$p.value)
  d <- x - y
  schreibe(fall, "paired.dz", mean(d) / sd(d))
  if (diff(range(d)) > 0) { s <- shapiro.test(d); schreibe(fall, "diff.shapiro.W", s$statistic); schreibe(fall, "diff.shapiro.p", s$p.value) }
  w <- suppressWarnings(wilcox.test(x, y, paired = TRUE, correct = TRUE))
  v <- w$statistic[[1]]
  dd <- d[d != 0]; n <- length(dd)
  schreibe(fall, "wilcox.W", min(v, n * (n + 1) / 2 - v))
  schreibe(fall, "wilcox.p", w$p.value)
  r <- rank(abs(dd)); tt <- table(r)
  z <- (v - n * (n + 1) / 4) / sqrt(n * (n + 1) * (2 * n + 1) / 24 - sum(tt^3 - tt) / 48)
  schreibe(fall, "wilcox.z", z)
  schreibe(fall, "wilcox.r", abs(z) / sqrt(length(x)))
  schreibe(fall, "wilcox.exakt", n < 50 && n == length(x) && !any(duplicated(abs(dd))))
}

# R's datasets.
gruppenfall("sleep", sleep$extra, sleep$group)
paarfall("sleep_paar", sleep$extra[sleep$group == 1], sleep$extra[sleep$group == 2])
gruppenfall("toothgrowth_supp", ToothGrowth$len, ToothGrowth$supp)
gruppenfall("toothgrowth_dose", ToothGrowth$len, ToothGrowth$dose)
gruppenfall("plantgrowth", PlantGrowth$weight, PlantGrowth$group)
gruppenfall("insectsprays", InsectSprays$count, InsectSprays$spray)
gruppenfall("warpbreaks_tension", warpbreaks$breaks, warpbreaks$tension)
gruppenfall("warpbreaks_wool", warpbreaks$breaks, warpbreaks$wool)
gruppenfall("airquality", airquality$Ozone, airquality$Month)
gruppenfall("iris", iris$Sepal.Length, iris$Species)

# Seeded tables.
set.seed(20261217)
u <- sample(1:100000, 45) / 100
gruppenfall("ohne_bindungen", u, rep(c("a", "b"), c(20, 25)))
u <- sample(1:100000, 130) / 100
gruppenfall("gross", u, rep(c("a", "b"), c(60, 70)))
gruppenfall("bindungen", sample(1:5, 40, replace = TRUE), rep(c("x", "y"), 20))
gruppenfall("zwoelf", round(rnorm(96, rep(1:12, each = 8), 2), 2), rep(sprintf("g%02d", 1:12), each = 8))
gruppenfall("konstant", c(round(rnorm(30, 10, 2), 3), rep(5, 30), round(rnorm(30, 12, 3), 3)), rep(c("a", "b", "c"), each = 30))
gruppenfall("schief", round(rexp(60, 0.3), 3), rep(c("a", "b", "c"), each = 20))
x <- sample(1:1000, 30); y <- x + sample(c(-300:-1, 1:400), 30)
paarfall("paare_exakt", x, y)
x <- sample(1:1000, 80); y <- x + sample(c(-300:-1, 1:300), 80, replace = TRUE)
paarfall("paare_gross", x, y)
paarfall("paare_bindungen", sample(1:5, 25, replace = TRUE), sample(1:5, 25, replace = TRUE))
# Two measures: columns `x` and `y`; rows without both values are left out.
korrelationsfall <- function(fall, x, y) {
  tabelle(fall, data.frame(x = x, y = y))
  ok <- !is.na(x) & !is.na(y); x <- x[ok]; y <- y[ok]
  schreibe(fall, "n", length(x))
  p <- cor.test(x, y, method = "pearson")
  schreibe(fall, "pearson.r", p$estimate)
  schreibe(fall, "pearson.p", p$p.value)
  schreibe(fall, "pearson.df", p$parameter)
  if (length(x) > 3) { schreibe(fall, "pearson.unten", p$conf.int[1]); schreibe(fall, "pearson.oben", p$conf.int[2]) }
  s <- suppressWarnings(cor.test(x, y, method = "spearman", exact = FALSE))
  schreibe(fall, "spearman.r", s$estimate)
  schreibe(fall, "spearman.p", s$p.value)
}

# Two grouping variables: columns `a` and `b`.
kreuzfall <- function(fall, a, b) {
  tabelle(fall, data.frame(a = as.character(a), b = as.character(b)))
  ok <- !is.na(a) & !is.na(b); tafel <- table(as.character(a[ok]), as.character(b[ok]))
  c2 <- suppressWarnings(chisq.test(tafel, correct = FALSE))
  schreibe(fall, "chi2", c2$statistic)
  schreibe(fall, "df", c2$parameter)
  schreibe(fall, "p", c2$p.value)
  schreibe(fall, "V", sqrt(c2$statistic / (sum(tafel) * (min(dim(tafel)) - 1))))
  if (all(dim(tafel) == 2)) schreibe(fall, "fisher.p", fisher.test(tafel)$p.value)
}

# A linear model: target `y`, then the predictor columns as given; grouping
# predictors as text, with their dummy columns for car's variance inflation.
linearfall <- function(fall, df, gruppen = character(0)) {
  tabelle(fall, df)
  df <- df[complete.cases(df), ]
  for (g in gruppen) df[[g]] <- factor(df[[g]], levels = gruppenfolge(df[[g]]))
  m <- lm(y ~ ., data = df)
  x <- model.matrix(m)[, -1, drop = FALSE]
  s <- summary(m); ki <- confint(m)
  for (j in seq_len(nrow(s$coefficients))) {
    praefix <- paste0("b", j - 1)
    schreibe(fall, paste0(praefix, ".b"), s$coefficients[j, 1])
    schreibe(fall, paste0(praefix, ".se"), s$coefficients[j, 2])
    schreibe(fall, paste0(praefix, ".t"), s$coefficients[j, 3])
    schreibe(fall, paste0(praefix, ".p"), s$coefficients[j, 4])
    schreibe(fall, paste0(praefix, ".unten"), ki[j, 1])
    schreibe(fall, paste0(praefix, ".oben"), ki[j, 2])
    if (j > 1) schreibe(fall, paste0(praefix, ".beta"), s$coefficients[j, 1] * sd(x[, j - 1]) / sd(df$y))
  }
  if (ncol(x) > 1) {
    xd <- as.data.frame(x); names(xd) <- paste0("s", seq_len(ncol(xd))); xd$y <- df$y
    v <- vif(lm(y ~ ., data = xd))
    for (j in seq_along(v)) schreibe(fall, paste0("b", j, ".vif"), v[[j]])
  } else schreibe(fall, "b1.vif", 1)
  schreibe(fall, "r2", s$r.squared)
  schreibe(fall, "korrigiert", s$adj.r.squared)
  schreibe(fall, "F", s$fstatistic[["value"]])
  schreibe(fall, "df1", s$fstatistic[["numdf"]])
  schreibe(fall, "df2", s$fstatistic[["dendf"]])
  schreibe(fall, "p", pf(s$fstatistic[["value"]], s$fstatistic[["numdf"]], s$fstatistic[["dendf"]], lower.tail = FALSE))
  schreibe(fall, "n", nrow(df))
}

# A logistic model: target `y` (0 and 1), then the predictors.
logistikfall <- function(fall, df) {
  tabelle(fall, df)
  df <- df[complete.cases(df), ]
  steuer <- glm.control(epsilon = 1e-15, maxit = 100)
  m <- glm(y ~ ., data = df, family = binomial, control = steuer)
  # Once more from its own solution: the standard errors then come from the
  # weights at the estimate, not at the step before it.
  m <- glm(y ~ ., data = df, family = binomial, control = steuer, start = coef(m))
  m0 <- glm(y ~ 1, data = df, family = binomial, control = steuer)
  s <- summary(m); ki <- confint.default(m)
  for (j in seq_len(nrow(s$coefficients))) {
    praefix <- paste0("b", j - 1)
    schreibe(fall, paste0(praefix, ".b"), s$coefficients[j, 1])
    schreibe(fall, paste0(praefix, ".se"), s$coefficients[j, 2])
    schreibe(fall, paste0(praefix, ".z"), s$coefficients[j, 3])
    schreibe(fall, paste0(praefix, ".p"), s$coefficients[j, 4])
    schreibe(fall, paste0(praefix, ".unten"), ki[j, 1])
    schreibe(fall, paste0(praefix, ".oben"), ki[j, 2])
  }
  ll <- as.numeric(logLik(m)); ll0 <- as.numeric(logLik(m0)); n <- nrow(df)
  chi2 <- 2 * (ll - ll0)
  schreibe(fall, "chi2", chi2)
  schreibe(fall, "p", pchisq(chi2, ncol(df) - 1, lower.tail = FALSE))
  schreibe(fall, "r2", (1 - exp(2 * (ll0 - ll) / n)) / (1 - exp(2 * ll0 / n)))
  schreibe(fall, "n", n)
}

# Items of a scale, listwise complete.
skalafall <- function(fall, df) {
  tabelle(fall, df)
  df <- df[complete.cases(df), ]
  a <- suppressWarnings(suppressMessages(psych::alpha(df, check.keys = FALSE, warnings = FALSE)))
  schreibe(fall, "alpha", a$total$raw_alpha)
  schreibe(fall, "n", nrow(df))
  for (i in seq_len(ncol(df))) {
    schreibe(fall, paste0("item", i, ".r"), a$item.stats$r.drop[i])
    if (ncol(df) >= 3) schreibe(fall, paste0("item", i, ".ohne"), a$alpha.drop$raw_alpha[i])
  }
}

korrelationsfall("kor_mtcars", mtcars$wt, mtcars$mpg)
korrelationsfall("kor_airquality", airquality$Ozone, airquality$Temp)
korrelationsfall("kor_cars", cars$speed, cars$dist)
korrelationsfall("kor_bindungen", sample(1:6, 40, replace = TRUE), sample(1:4, 40, replace = TRUE))
korrelationsfall("kor_klein", c(1.2, 3.4, 2.2, 5.1), c(2.0, 2.9, 3.1, 4.4))
kreuzfall("kreuz_warpbreaks", warpbreaks$wool, warpbreaks$tension)
kreuzfall("kreuz_insectsprays", InsectSprays$spray, cut(InsectSprays$count, c(-1, 4, 12, 30), labels = c("wenig", "mittel", "viel")))
kreuzfall("kreuz_klein", rep(c("a", "b"), c(7, 6)), c(rep(c("x", "y"), c(5, 2)), rep(c("x", "y"), c(1, 5))))
kreuzfall("kreuz_selten", c(rep("a", 20), rep("b", 4)), c(rep(c("x", "y"), c(18, 2)), rep(c("x", "y"), c(1, 3))))
linearfall("lin_mtcars", data.frame(y = mtcars$mpg, wt = mtcars$wt, hp = mtcars$hp, cyl = as.character(mtcars$cyl)), "cyl")
linearfall("lin_airquality", data.frame(y = airquality$Ozone, Solar = airquality$Solar.R, Wind = airquality$Wind, Temp = airquality$Temp))
x1 <- round(rnorm(60, 50, 10), 2); x2 <- round(x1 + rnorm(60, 0, 1.5), 2); x3 <- round(rnorm(60), 3)
linearfall("lin_kollinear", data.frame(y = round(2 + 0.3 * x1 + 0.2 * x2 - x3 + rnorm(60, 0, 3), 2), x1 = x1, x2 = x2, x3 = x3))
linearfall("lin_eins", data.frame(y = cars$dist, speed = cars$speed))
logistikfall("log_infert", data.frame(y = infert$case, spontaneous = infert$spontaneous, induced = infert$induced))
logistikfall("log_mtcars", data.frame(y = mtcars$am, wt = mtcars$wt))
z <- round(rnorm(200), 3); w <- round(runif(200, 0, 10), 2)
logistikfall("log_gesaet", data.frame(y = as.numeric(runif(200) < plogis(-0.5 + 0.8 * z + 0.1 * w)), z = z, w = w))
skalafall("skala_a", bfi[, c("A1", "A2", "A3", "A4", "A5")])
skalafall("skala_c", bfi[, c("C1", "C2", "C3", "C4", "C5")])
skalafall("skala_zwei", bfi[, c("E1", "E2")])
# Tables R cannot fit either: a predictor named twice leaves a coefficient
# aliased (NA), and a predictor that separates the outcome drives glm to
# fitted probabilities of 0 and 1.
x <- round(rnorm(40, 10, 3), 2)
df <- data.frame(y = round(5 + 0.5 * x + rnorm(40), 2), x = x, x2 = x)
tabelle("lin_doppelt", df)
schreibe("lin_doppelt", "aliased", any(is.na(coef(lm(y ~ ., data = df)))))
x <- round(runif(40, 0, 10), 2)
df <- data.frame(y = as.numeric(x > 5), x = x)
tabelle("log_getrennt", df)
getrennt <- FALSE
withCallingHandlers(glm(y ~ x, data = df, family = binomial),
                    warning = function(w) { if (grepl("fitted probabilities", conditionMessage(w))) getrennt <<- TRUE; invokeRestart("muffleWarning") })
schreibe("log_getrennt", "getrennt", getrennt)
close(werte)
